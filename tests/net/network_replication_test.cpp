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
  LinkConditions link{0.03f, 0.02f, 0};

  void SetUp() override {
    a = &Connected("A", link);
    b = &Connected("B", link);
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

// 50 ms each way between a peer and the service: a copy stays within 0.3 s of its owner, while
// walking from the start and after standing still (only keep-alive states arrive meanwhile), and
// it gets there without a jump.
class CopyLagTest : public ReplicationTest {
 protected:
  CopyLagTest() { link = {0.05f, 0, 0}; }
  /// Seconds the copy is behind its owner after walking for `seconds`; the largest step of the
  /// copy in one frame over that time goes to `largestStep`.
  float LagAfterWalking(float seconds, float& largestStep) {
    largestStep = 0;
    for (float t = 0; t < seconds; t += kFrame) {
      float before = copy->transform().position().x;
      mine->transform().Translate({2 * kFrame, 0, 0});
      Frame();
      largestStep = std::max(largestStep, copy->transform().position().x - before);
    }
    return (mine->transform().position().x - copy->transform().position().x) / 2;
  }
};

TEST_F(CopyLagTest, ACopyStaysCloseBehindItsOwnerAlsoAfterStandingStill) {
  const float ownerStep = 2 * kFrame;
  float step = 0;
  EXPECT_LE(LagAfterWalking(3, step), 0.3f) << "steady walking";
  for (float pause : {0.5f, 3.0f, 8.0f}) {
    SCOPED_TRACE(::testing::Message() << "after standing " << pause << " s");
    Run(pause);
    EXPECT_LE(LagAfterWalking(3, step), 0.3f);
    EXPECT_LE(step, ownerStep * 1.3f) << "eased back, no jump";
  }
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
