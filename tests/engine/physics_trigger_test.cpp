// Trigger volumes: enter, stay and exit in the right frames, on both objects, including when the
// other object is destroyed, deactivated or has its collider switched off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "physics_fixture.h"

namespace hb {
namespace {

class TriggerLog : public Behaviour {
  HB_COMPONENT(TriggerLog)
 public:
  std::vector<std::string>* out = nullptr;
  void OnTriggerEnter(Collider& c) override { Note("enter", c); }
  void OnTriggerStay(Collider& c) override { Note("stay", c); }
  void OnTriggerExit(Collider& c) override { Note("exit", c); }

 private:
  void Note(const char* what, Collider& c) {
    out->push_back(std::to_string(world().time().frameCount) + " " + gameObject().name() + " " + what + " " +
                   c.gameObject().name());
  }
};

using Lines = std::vector<std::string>;

class Triggers : public ::testing::Test, public test::PhysicsWorldFixture {
 protected:
  Triggers() {
    volume = Box("volume", {0, 1, 5}, {2, 2, 2});
    volume->GetComponent<BoxCollider>()->SetTrigger(true);
    volume->AddComponent<TriggerLog>()->out = &log;
    player = world.CreateObject("player");
    player->transform().SetPosition(outside);
    player->AddComponent<CharacterController>()->SetHeight(1.8f);
    player->AddComponent<TriggerLog>()->out = &log;
  }
  /// The lines logged since the last call.
  Lines Take() {
    Lines l;
    l.swap(log);
    return l;
  }

  const Vec3 outside{0, 1, 0};
  const Vec3 inside{0, 1, 5};
  Lines log;
  GameObject* volume;
  GameObject* player;
};

TEST_F(Triggers, EnterStayExitReachBothObjectsInTheirFrames) {
  Frame();  // frame 1: apart
  EXPECT_EQ(Take(), Lines{});
  player->transform().SetPosition(inside);
  Frame();  // 2
  EXPECT_EQ(Take(), (Lines{"2 volume enter player", "2 player enter volume"}));
  Frame();  // 3
  EXPECT_EQ(Take(), (Lines{"3 volume stay player", "3 player stay volume"}));
  // Moved by the capsule's own Move, partly out: still touching.
  player->GetComponent<CharacterController>()->Move({0, 0, -1.2f});
  Frame();  // 4
  EXPECT_EQ(Take(), (Lines{"4 volume stay player", "4 player stay volume"}));
  player->transform().SetPosition(outside);
  Frame();  // 5
  EXPECT_EQ(Take(), (Lines{"5 volume exit player", "5 player exit volume"}));
  Frame();
  EXPECT_EQ(Take(), Lines{});
}

TEST_F(Triggers, FrameWithoutAPhysicsStepDeliversNothing) {
  player->transform().SetPosition(inside);
  world.Tick(world.time().fixedDeltaTime * 0.4f);
  EXPECT_EQ(Take(), Lines{});
  world.Tick(world.time().fixedDeltaTime * 0.6f);
  EXPECT_EQ(Take().size(), 2u);
  world.Tick(world.time().fixedDeltaTime * 2);  // two steps: two stays each
  EXPECT_EQ(Take().size(), 4u);
}

TEST_F(Triggers, DestroyedInsideGetsItsExitInTheFrameItGoes) {
  player->transform().SetPosition(inside);
  Frame();  // 1: enter
  Take();
  world.Destroy(player);
  Frame();  // 2: a stay from the step, then the exit as the object goes at the end of the frame
  EXPECT_EQ(Take(), (Lines{"2 volume stay player", "2 player stay volume", "2 volume exit player",
                           "2 player exit volume"}));
  Frame();
  EXPECT_EQ(Take(), Lines{});
}

TEST_F(Triggers, DeactivatedInsideExitsAtOnceAndReentersWhenActivated) {
  player->transform().SetPosition(inside);
  Frame();
  Take();
  player->SetActive(false);
  EXPECT_EQ(Take(), (Lines{"1 volume exit player", "1 player exit volume"}));
  Frame();
  EXPECT_EQ(Take(), Lines{});
  player->SetActive(true);
  Frame();  // 3
  EXPECT_EQ(Take(), (Lines{"3 volume enter player", "3 player enter volume"}));
}

TEST_F(Triggers, SwitchingEitherColliderOffExitsAndOnEnters) {
  player->transform().SetPosition(inside);
  Frame();
  Take();
  for (Collider* c : {static_cast<Collider*>(volume->GetComponent<BoxCollider>()),
                      static_cast<Collider*>(player->GetComponent<CharacterController>())}) {
    c->SetEnabled(false);
    EXPECT_EQ(Take().size(), 2u) << c->name() << " off: both sides exit";
    Frame();
    EXPECT_EQ(Take(), Lines{});
    c->SetEnabled(true);
    Frame();
    Lines l = Take();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_NE(l[0].find("enter"), std::string::npos) << l[0];
  }
  // A volume that stops being a trigger is a wall: its contacts end.
  volume->GetComponent<BoxCollider>()->SetTrigger(false);
  Frame();
  EXPECT_EQ(Take().size(), 2u);
  Frame();
  EXPECT_EQ(Take(), Lines{});
}

TEST_F(Triggers, OnlyBodiesAndCapsulesCountAndTheLayerMatrixApplies) {
  player->SetActive(false);
  Take();
  // A plain collider (level geometry) inside a volume is no contact.
  Box("crate", inside, {0.5f, 0.5f, 0.5f});
  // A kinematic body whose collider sits on a child: its child and the body's object both hear.
  GameObject* cart = world.CreateObject("cart");
  cart->AddComponent<Rigidbody>()->SetKinematic(true);
  cart->AddComponent<TriggerLog>()->out = &log;
  GameObject* wheel = Box("wheel", {}, {0.5f, 0.5f, 0.5f});
  wheel->transform().SetParent(&cart->transform(), false);
  wheel->AddComponent<TriggerLog>()->out = &log;
  cart->transform().SetPosition({0, 1, 20});
  Frame();  // 1
  EXPECT_EQ(Take(), Lines{});
  cart->transform().SetPosition(inside);
  Frame();  // 2
  EXPECT_EQ(Take(), (Lines{"2 volume enter wheel", "2 wheel enter volume", "2 cart enter volume"}));

  int a = world.layers().NameToLayer("Trigger"), b = world.layers().NameToLayer("Ragdoll");
  volume->SetLayer(a);
  wheel->SetLayer(b);
  world.layers().SetCollides(a, b, false);
  Frame();  // 3
  EXPECT_EQ(Take(), (Lines{"3 volume exit wheel", "3 wheel exit volume", "3 cart exit volume"}));
}

TEST_F(Triggers, TriggerOnAMovingBodyMeetsTheCapsule) {
  // An enemy's arm: a trigger carried by a kinematic body, touching the player's capsule.
  volume->SetActive(false);
  GameObject* arm = Box("arm", {0, 1, 3}, {0.3f, 0.3f, 1});
  arm->GetComponent<BoxCollider>()->SetTrigger(true);
  arm->AddComponent<Rigidbody>()->SetKinematic(true);
  arm->AddComponent<TriggerLog>()->out = &log;
  Take();
  Frame();  // 1
  EXPECT_EQ(Take(), Lines{});
  arm->transform().SetPosition({0, 1, 0.6f});
  Frame();  // 2
  EXPECT_EQ(Take(), (Lines{"2 arm enter player", "2 player enter arm"}));
}

TEST_F(Triggers, ATriggerMovedOntoAStillCapsuleMeetsIt) {
  Frame();  // 1
  volume->transform().SetPosition(outside);
  // A move and a query that do not look at triggers come first.
  player->GetComponent<CharacterController>()->Move({0, 0, 0.01f});
  EXPECT_FALSE(physics().Raycast({0, 1, -3}, {0, 0, -1}, 5));
  Frame();  // 2
  EXPECT_EQ(Take(), (Lines{"2 volume enter player", "2 player enter volume"}));
}

}  // namespace
}  // namespace hb
