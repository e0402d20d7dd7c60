// Rigid bodies: kinematic to simulated, resting on the floor and on each other, force modes,
// gravity switch, continuous collision, compound bodies, teleports and the collision matrix.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "physics_fixture.h"

namespace hb {
namespace {

// Each test gets a fresh world whose floor top is at y = 0, so a resting unit crate has its centre
// at y = 0.5. Tests set a body up, advance it with Frame or Frames, one physics step per frame,
// and then read the pose back from the transform.
class Bodies : public ::testing::Test, public test::PhysicsWorldFixture {
 protected:
  Bodies() { Floor(); }
  Rigidbody* Crate(Vec3 pos, bool kinematic = false) {
    GameObject* g = Box("crate", pos, {1, 1, 1});
    auto* rb = g->AddComponent<Rigidbody>();
    rb->SetKinematic(kinematic);
    return rb;
  }
  float Y(Rigidbody* rb) { return rb->transform().position().y; }
};

TEST_F(Bodies, KinematicTurnedSimulatedFallsOntoTheFloorAndRests) {
  Rigidbody* rb = Crate({0, 3, 0}, true);
  Frames(25);
  // An exact comparison works here because no step may have moved the body at all, not even by a
  // rounding error.
  EXPECT_FLOAT_EQ(Y(rb), 3.0f);  // kinematic: stays where its transform is
  rb->SetKinematic(false);
  Frames(10);
  EXPECT_LT(Y(rb), 2.9f);
  EXPECT_LT(rb->velocity().y, -1.0f);
  Frames(190);
  EXPECT_NEAR(Y(rb), 0.5f, 0.02f);
  EXPECT_NEAR(rb->velocity().Magnitude(), 0.0f, 0.05f);
  EXPECT_TRUE(rb->IsSleeping());
  // Back to kinematic it follows its transform again, even up into the air.
  rb->SetKinematic(true);
  rb->transform().SetPosition({0, 4, 0});
  Frames(20);
  EXPECT_FLOAT_EQ(Y(rb), 4.0f);
}

TEST_F(Bodies, SimulatedBodiesLandOnEachOther) {
  Rigidbody* low = Crate({0, 0.5f, 0});
  // The 0.1 offset keeps the upper crate's centre well over the lower one, so it should settle at
  // 0.5 + 1 = 1.5 instead of tipping off.
  Rigidbody* high = Crate({0.1f, 3, 0});
  Frames(200);
  EXPECT_NEAR(Y(low), 0.5f, 0.02f);
  EXPECT_NEAR(Y(high), 1.5f, 0.03f);
}

TEST_F(Bodies, ForceModesChangeVelocityAsTheirNamesSay) {
  struct Case {
    ForceMode mode;
    Vec3 expected;  // velocity after one step, mass 2, no gravity
  };
  float dt = world.time().fixedDeltaTime;
  // With a push of 10 on mass 2, Impulse gives 10 / 2 = 5 and VelocityChange ignores mass and
  // gives 10. Force and Acceleration are the same two scaled by one step's dt.
  for (Case c : {Case{ForceMode::Impulse, {5, 0, 0}}, Case{ForceMode::VelocityChange, {10, 0, 0}},
                 Case{ForceMode::Force, {10 / 2.0f * dt, 0, 0}}, Case{ForceMode::Acceleration, {10 * dt, 0, 0}}}) {
    Rigidbody* rb = Crate({0, 5, 0});
    rb->SetMass(2);
    rb->SetUseGravity(false);
    rb->AddForce({10, 0, 0}, c.mode);
    Frame();
    EXPECT_NEAR(rb->velocity().x, c.expected.x, 1e-3f) << static_cast<int>(c.mode);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-4f);
    world.Destroy(&rb->gameObject());
    // The next case spawns its crate at the same spot, so a frame runs after Destroy before the
    // loop goes round.
    Frame();
  }
}

TEST_F(Bodies, ForceOnTheFrameABodyTurnsSimulatedIsNotLost) {
  Rigidbody* rb = Crate({0, 3, 0}, true);
  Frame();
  rb->SetKinematic(false);
  // No step runs between the switch and this call, so the force has to reach a body that was still
  // kinematic in the last step.
  rb->AddForce({0, 0, 4}, ForceMode::VelocityChange);
  Frame();
  EXPECT_NEAR(rb->velocity().z, 4.0f, 1e-3f);
  EXPECT_GT(rb->transform().position().z, 0.05f);
}

TEST_F(Bodies, ContinuousDetectionStopsAFastBodyAtAThinWall) {
  struct Case {
    CollisionDetection mode;
    bool passes;
  };
  for (Case c : {Case{CollisionDetection::Discrete, true}, Case{CollisionDetection::Continuous, false}}) {
    GameObject* wall = Box("wall", {0, 2, 5}, {4, 4, 0.05f});
    GameObject* ball = world.CreateObject("ball");
    ball->transform().SetPosition({0, 2, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.1f);
    auto* rb = ball->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetCollisionDetection(c.mode);
    // At a step of 0.02 s this is 3 units per step, from z = 3 to z = 6. The ball touches the wall
    // only within about 0.125 of z = 5, so checking end positions alone misses it.
    rb->SetVelocity({0, 0, 150});
    Frames(10);
    EXPECT_EQ(ball->transform().position().z > 5, c.passes) << "z " << ball->transform().position().z;
    world.Destroy(wall);
    world.Destroy(ball);
    Frame();
  }
}

TEST_F(Bodies, BodyMadeOfChildCollidersFallsAsOneAndRaysReportTheBody) {
  GameObject* bar = world.CreateObject("bar");
  bar->transform().SetPosition({0, 4, 0});
  auto* rb = bar->AddComponent<Rigidbody>();
  // The weights carry colliders but no Rigidbody of their own; the one on the parent moves them.
  // Their equal offsets balance the bar, so it lands level with its centre at half a weight's
  // height, 0.25.
  for (float x : {-1.0f, 1.0f}) {
    GameObject* weight = Box("weight", {}, {0.5f, 0.5f, 0.5f});
    weight->transform().SetParent(&bar->transform(), false);
    weight->transform().SetLocalPosition({x, 0, 0});
  }
  Frames(150);
  EXPECT_NEAR(bar->transform().position().y, 0.25f, 0.02f);
  EXPECT_NEAR(bar->transform().position().x, 0.0f, 0.02f);
  RaycastHit hit;
  // The ray drops onto the weight at x = 1, whose top is at 0.5. The hit names the child as the
  // object but the parent's body as the rigidbody.
  ASSERT_TRUE(physics().Raycast({1, 3, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody(), rb);
  EXPECT_EQ(hit.gameObject()->name(), "weight");
  EXPECT_NEAR(hit.point.y, 0.5f, 0.02f);
}

TEST_F(Bodies, MovingASimulatedBodyByHandTeleportsIt) {
  Rigidbody* rb = Crate({0, 0.5f, 0});
  Frames(60);
  rb->transform().SetPosition({3, 2, 0});
  Frame();
  // Only x is checked, since gravity already acts on y during this step.
  EXPECT_NEAR(rb->transform().position().x, 3.0f, 1e-3f);
  Frames(100);
  EXPECT_NEAR(Y(rb), 0.5f, 0.02f);
  EXPECT_NEAR(rb->transform().position().x, 3.0f, 0.02f);
}

TEST_F(Bodies, LayersThatDoNotCollidePassThrough) {
  Rigidbody* rb = Crate({0, 2, 0});
  int ragdoll = world.layers().NameToLayer("Ragdoll");
  rb->gameObject().SetLayer(ragdoll);
  world.layers().SetCollides(ragdoll, 0, false);  // the floor is on Default
  Frames(60);
  // The floor spans y = -1 to 0, so a centre below -1 has gone right through it.
  EXPECT_LT(Y(rb), -1.0f);
}

TEST_F(Bodies, DisabledObjectLeavesTheSimulationAndComesBackWhereItWas) {
  Rigidbody* rb = Crate({0, 3, 0});
  Frames(5);
  rb->gameObject().SetActive(false);
  // Read after deactivation, so the later comparison shows that 20 frames without simulation leave
  // the pose untouched.
  float y = Y(rb);
  Frames(20);
  EXPECT_FLOAT_EQ(Y(rb), y);
  EXPECT_FALSE(physics().Raycast({0, 10, 0}, {0, -1, 0}, 20, ~1u));  // nothing but the floor
  rb->gameObject().SetActive(true);
  Frames(200);
  EXPECT_NEAR(Y(rb), 0.5f, 0.02f);
}

}  // namespace
}  // namespace hb
