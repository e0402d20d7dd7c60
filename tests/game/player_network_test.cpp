// Two peers on the loopback hub: the other peer's copy of a player steps, crouches and jumps as
// the owner moves it, from replicated position and animation and the jump RPC.
#include <gtest/gtest.h>

#include "engine/audio/AudioEvents.h"
#include "engine/physics/BoxCollider.h"
#include "net/net_harness.h"
#include "player_scene.h"

namespace hb {
namespace {

using net::NetworkView;
using net::testing::NetworkTest;
using net::testing::Peer;

/// What the player set-up does on a copy that another peer owns, reduced to the rig's parts: only
/// the body, its model and its footsteps stay on. Ownership is known once the spawn has its view.
class CopyParts : public Behaviour {
  HB_COMPONENT(CopyParts)
 public:
  void Start() override {
    // The owner keeps every part running; what follows applies to the other peers' copies.
    if (GetComponent<NetworkView>()->isMine()) return;
    GetComponent<InputHandler>()->SetEnabled(false);
    GetComponent<FirstPersonController>()->SetEnabled(false);
    GetComponent<CharacterController>()->SetEnabled(false);
    // Unlike the parts above, the camera controller is looked up among the children too, as it is
    // not taken to sit on the root.
    gameObject().GetComponentInChildren<CameraController>()->SetEnabled(false);
  }
};

// Peer A owns the player and gets all the input, while peer B holds the copy whose sounds and
// animation are checked. Each peer has a world of its own, so whatever shows on B must have come
// over the network.
class PlayerCopies : public NetworkTest {
 protected:
  Peer* a = nullptr;
  Peer* b = nullptr;
  GameObject* mine = nullptr;
  GameObject* copy = nullptr;
  std::vector<SoundEvent> heardOnB;

  static void RegisterPlayer(World& w) {
    // A spawn names its template, and each peer builds the object from its own registration, so
    // both worlds need the same one.
    w.RegisterTemplate("FpsPlayer", [](World& world) {
      GameObject* root = world.CreateObject("FpsPlayer");
      root->AddComponent<NetworkView>();
      root->AddComponent<CopyParts>();
      FirstPersonRig rig = AddFirstPersonRig(world, *root);
      Animator* model = world.CreateObject("Model", &root->transform())->AddComponent<Animator>();
      rig.fpsController->tpsAnim = model;
      root->AddComponent<net::TransformReplicator>();
      root->AddComponent<net::AnimatorReplicator>();
      return root;
    });
  }
  // The top lies at y = 0 and reaches 40 units each way from the centre.
  static void Floor(World& w) {
    GameObject* floor = w.CreateObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({80, 1, 80});
  }

  void SetUp() override {
    a = &Connected("A");
    b = &Connected("B");
    MakeRoom({a, b});
    MoveRoomTo({a, b}, "Garage");
    // Has to be done before the spawn below, so that B can build the player when the message
    // arrives.
    for (Peer* p : {a, b}) {
      RegisterPlayer(*p->world);
      Floor(*p->world);
    }
    b->world->audio().SetListener([this](const SoundEvent& e) {
      if (e.kind == SoundEvent::Kind::OneShot) heardOnB.push_back(e);
    });
    // Starting at z = -30 leaves 70 units of floor ahead for the walking and running cases.
    mine = a->net->Instantiate("FpsPlayer", {0, 0.05f, -30}, {});
    ASSERT_TRUE(RunUntil([&] { return b->world->Find("FpsPlayer") != nullptr; }));
    copy = b->world->Find("FpsPlayer");
    // Gives the player time to land and the copy time to settle before a test begins.
    Run(1);
  }
  void Stick(float x, float y) {
    a->world->input().SetAxis("Horizontal", x);
    a->world->input().SetAxis("Vertical", y);
  }
  Animator* CopyModel() const { return copy->GetComponentInChildren<Animator>(); }
};

TEST_F(PlayerCopies, TheOtherPeerHearsWalkingAndRunningStepsAndSeesTheCrouch) {
  const FirstPersonTuning t;
  struct Case {
    float stickY;
    bool crouch;
    float volume;
  };
  // The crouched case comes last because the button toggles and nothing stands the player up
  // again. At full stick it still expects the walking volume, since crouching keeps the speed
  // down.
  for (Case c : {Case{0.5f, false, t.footsteps.walkVolume * 0.35f}, Case{1, false, t.footsteps.runVolume * 0.35f},
                 Case{1, true, t.footsteps.walkVolume * 0.25f}}) {
    SCOPED_TRACE(::testing::Message() << "stick " << c.stickY << (c.crouch ? " crouched" : ""));
    if (c.crouch) {
      a->world->input().Press("crouch");
      Frame();
      a->world->input().Release("crouch");
    }
    Stick(0, c.stickY);
    // Two seconds let the new pace reach the copy; only the steps of the following second are
    // judged.
    Run(2);
    heardOnB.clear();
    Run(1);
    ASSERT_FALSE(heardOnB.empty());
    for (const SoundEvent& e : heardOnB) EXPECT_FLOAT_EQ(e.volume, c.volume);
    EXPECT_EQ(CopyModel()->GetBool("crouch"), c.crouch);
  }
  EXPECT_GT(copy->transform().position().z, -25) << "the copy followed its owner";
}

TEST_F(PlayerCopies, AJumpFiresTheTriggerOnEveryCopy) {
  Animator* own = mine->GetComponentInChildren<Animator>();
  a->world->input().Press("jump");
  Frame();
  a->world->input().Release("jump");
  // The owner's trigger is set within the same frame, while the copy's has to wait for the call to
  // arrive.
  EXPECT_TRUE(own->IsTriggerSet("jump"));
  ASSERT_TRUE(RunUntil([&] { return CopyModel()->IsTriggerSet("jump"); }, 1));
  EXPECT_FALSE(b->Logged("dropped")) << "the call is in the catalogue with no arguments";
}

}  // namespace
}  // namespace hb
