// Position, rotation and animator parameters of a player object on remote copies.
#include "net/net_harness.h"

namespace hb::net::testing {
namespace {

class ReplicationTest : public NetworkTest {
 protected:
  Peer* a = nullptr;
  Peer* b = nullptr;
  GameObject* mine = nullptr;
  GameObject* copy = nullptr;

  void SetUp() override {
    a = &Connected("A", {0.03f, 0.02f, 0});
    b = &Connected("B", {0.03f, 0.02f, 0});
    MakeRoom({a, b});
    MoveRoomTo({a, b}, "Garage");
    mine = a->net->Instantiate("Player", {}, {});
    ASSERT_TRUE(RunUntil([&] { return b->Players().size() == 1; }));
    copy = b->Players()[0];
  }
  /// Moves A's player along x at 2 units a second for `seconds`.
  void Walk(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      mine->transform().Translate({2 * kFrame, 0, 0});
      Frame();
    }
  }
};

TEST_F(ReplicationTest, RemoteCopiesFollowSmoothlyAndSettleOnTheOwnersPose) {
  mine->transform().SetRotation(Quat::Euler(0, 45, 0));
  std::vector<float> xs;
  for (float t = 0; t < 2; t += kFrame) {
    mine->transform().Translate({2 * kFrame, 0, 0});
    Frame();
    xs.push_back(copy->transform().position().x);
  }
  EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end()));  // never jumps back under jitter
  Run(1);
  EXPECT_NEAR(copy->transform().position().x, mine->transform().position().x, 1e-3);
  EXPECT_LT(Angle(copy->transform().rotation(), mine->transform().rotation()), 0.5f);
}

TEST_F(ReplicationTest, SwitchedOffTheCopyStaysWhereItIs) {
  Walk(1);
  Run(0.5f);
  copy->GetComponent<TransformReplicator>()->SetEnabled(false);
  Vec3 held = copy->transform().position();
  Walk(1);
  EXPECT_EQ(copy->transform().position(), held);
  copy->GetComponent<TransformReplicator>()->SetEnabled(true);
  Run(1);
  EXPECT_NEAR(copy->transform().position().x, mine->transform().position().x, 1e-3);
}

TEST_F(ReplicationTest, AnimatorParametersReachTheCopyUnlessSwitchedOff) {
  auto* model = mine->GetComponentInChildren<Animator>();
  auto* remoteModel = copy->GetComponentInChildren<Animator>();
  model->SetFloat("Speed", 2.5f);
  model->SetBool("Crouch", true);
  model->SetInteger("Weapon", 2);
  ASSERT_TRUE(RunUntil([&] { return remoteModel->GetInteger("Weapon") == 2; }, 2));
  EXPECT_EQ(remoteModel->GetFloat("Speed"), 2.5f);
  EXPECT_TRUE(remoteModel->GetBool("Crouch"));

  copy->GetComponent<AnimatorReplicator>()->SetEnabled(false);  // a body whose animation stops
  model->SetBool("Crouch", false);
  Run(1.5f);
  EXPECT_TRUE(remoteModel->GetBool("Crouch"));
}

}  // namespace
}  // namespace hb::net::testing
