// The character capsule: slopes, walls, too-steep slopes, steps, the grounded flag of the last
// move, crouching (height and centre changing every frame) and the disabled capsule.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "physics_fixture.h"

namespace hb {
namespace {

class Capsule : public ::testing::Test, public test::PhysicsWorldFixture {
 protected:
  Capsule() { Floor(); }

  CharacterController* Player(Vec3 feet) {
    GameObject* g = world.CreateObject("player");
    g->transform().SetPosition(feet);
    auto* cc = g->AddComponent<CharacterController>();
    cc->SetHeight(2);
    cc->SetRadius(0.5f);
    cc->SetCenter({0, 1 + cc->skinWidth(), 0});  // feet at the object's origin
    return cc;
  }
  /// A ramp rising towards +z at `deg`, its foot on the floor at z = startZ.
  void Ramp(float deg, float startZ, float length = 12) {
    float a = deg * kDeg2Rad, half = 0.25f;
    float y = half * std::cos(a) - length / 2 * std::sin(a);
    float z = -half * std::sin(a) - length / 2 * std::cos(a);
    Box("ramp", {0, -y, startZ - z}, {6, 2 * half, length}, {-deg, 0, 0});
  }
  /// Walks like the first-person controller: horizontal speed plus a downward push.
  void Walk(CharacterController* cc, Vec3 velocity, float seconds) {
    for (float t = 0; t < seconds; t += 0.02f) {
      Frame();
      cc->Move((velocity + Vec3{0, -5, 0}) * 0.02f);
    }
  }
  Vec3 Feet(CharacterController* cc) { return cc->transform().position(); }
};

TEST_F(Capsule, WalksUpAWalkableSlope) {
  Ramp(30, 2);
  CharacterController* cc = Player({0, 0, 0});
  Walk(cc, {0, 0, 2}, 4);
  Vec3 p = Feet(cc);
  EXPECT_GT(p.z, 6.0f);
  // On the ramp the feet stay on its surface (within the skin).
  float surface = (p.z - 2) * std::tan(30 * kDeg2Rad);
  EXPECT_GT(p.y, surface - 0.35f);
  EXPECT_LT(p.y, surface + 0.1f);
  EXPECT_TRUE(cc->isGrounded());
}

TEST_F(Capsule, WallStopsItAndItSlidesAlong) {
  Box("wall", {0, 1.5f, 3}, {20, 3, 0.2f});
  CharacterController* cc = Player({0, 0, 0});
  Walk(cc, {0, 0, 3}, 2);
  float stop = 3 - 0.1f - 0.5f;  // wall face minus radius
  EXPECT_LT(Feet(cc).z, stop);
  EXPECT_GT(Feet(cc).z, stop - 0.15f);
  EXPECT_TRUE(cc->collisionFlags() & CollisionSides);
  EXPECT_TRUE(cc->isGrounded());
  // Pushing diagonally into the wall slides along it at the speed along the wall.
  float x0 = Feet(cc).x;
  Walk(cc, {2, 0, 2}, 1);
  EXPECT_NEAR(Feet(cc).x - x0, 2.0f, 0.1f);
  EXPECT_LT(Feet(cc).z, stop);
}

TEST_F(Capsule, TooSteepSlopeStopsItLikeAWall) {
  Ramp(60, 2);
  CharacterController* cc = Player({0, 0, 0});
  Walk(cc, {0, 0, 2}, 3);
  Vec3 p = Feet(cc);
  EXPECT_LT(p.y, 0.05f);
  EXPECT_LT(p.z, 2.0f);
  EXPECT_GT(p.z, 1.0f);
  // Raising the limit makes the same slope walkable.
  cc->SetSlopeLimit(65);
  Walk(cc, {0, 0, 2}, 3);
  EXPECT_GT(Feet(cc).y, 1.0f);
}

TEST_F(Capsule, ClimbsStepsUpToStepOffsetOnly) {
  struct Case {
    float height;
    bool climbs;
  };
  for (Case c : {Case{0.25f, true}, Case{0.45f, false}}) {
    GameObject* step = Box("step", {0, c.height / 2, 4}, {6, c.height, 4});
    CharacterController* cc = Player({0, 0, 0});
    Walk(cc, {0, 0, 2}, 2.5f);
    if (c.climbs) {
      EXPECT_NEAR(Feet(cc).y, c.height, 0.02f);
      EXPECT_GT(Feet(cc).z, 3.0f);
    } else {
      EXPECT_NEAR(Feet(cc).y, 0.0f, 0.02f);
      EXPECT_LT(Feet(cc).z, 1.5f);
    }
    world.Destroy(step);
    world.Destroy(&cc->gameObject());
    Frame();
  }
}

TEST_F(Capsule, GroundedFlagFollowsTheLastMove) {
  CharacterController* cc = Player({0, 0, 0});
  Frame();
  EXPECT_FALSE(cc->isGrounded());  // nothing moved yet
  cc->Move({0, -0.1f, 0});
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(Feet(cc).y, 0.0f, 1e-3f);
  cc->Move({0, 0.1f, 0});  // a jump's first frame
  EXPECT_FALSE(cc->isGrounded());
  EXPECT_NEAR(cc->velocity().y, 0.1f / world.time().deltaTime, 1e-3f);
  cc->Move({0.1f, 0, 0});  // airborne sideways: no step down, still in the air
  EXPECT_FALSE(cc->isGrounded());
  // Falling from a height: airborne on every move until the one that reaches the floor.
  cc->transform().SetPosition({0, 3, 0});
  for (int i = 0; i < 100 && !cc->isGrounded(); ++i) {
    float before = Feet(cc).y;
    cc->Move({0, -0.07f, 0});
    if (!cc->isGrounded()) EXPECT_GT(Feet(cc).y, 0.0f) << "move " << i;
    else EXPECT_LT(before, 0.07f + cc->skinWidth() + 1e-3f) << "landed from " << before;
  }
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(Feet(cc).y, 0.0f, 1e-3f);
}

TEST_F(Capsule, CrouchedCapsulePassesUnderALowBeam) {
  Box("beam", {0, 1.75f, 3}, {6, 0.5f, 0.4f});  // underside at 1.5
  CharacterController* cc = Player({0, 0, 0});
  Walk(cc, {0, 0, 2}, 2);
  EXPECT_LT(Feet(cc).z, 2.5f);  // standing: blocked
  // Crouch over a few frames, as the crouch routine does.
  for (int i = 1; i <= 10; ++i) {
    float h = Lerp(2.0f, 1.2f, i / 10.0f);
    cc->SetHeight(h);
    cc->SetCenter({0, h / 2 + cc->skinWidth(), 0});
    Walk(cc, {0, 0, 0}, 0.02f);
  }
  Walk(cc, {0, 0, 2}, 2);
  EXPECT_GT(Feet(cc).z, 4.0f);
  EXPECT_NEAR(Feet(cc).y, 0.0f, 0.02f);
}

TEST_F(Capsule, PushedOutOfSomethingThatMovedIntoIt) {
  CharacterController* cc = Player({0, 0, 0});
  Walk(cc, {}, 0.1f);
  Box("door", {0.6f, 1, 0}, {0.4f, 2, 2});  // swung into the capsule's side
  Walk(cc, {}, 0.1f);
  EXPECT_LT(Feet(cc).x, 0.6f - 0.2f - 0.5f + 1e-3f);
  EXPECT_TRUE(cc->isGrounded());
}

TEST_F(Capsule, DisabledCapsuleDoesNotMoveAndIsNotHit) {
  CharacterController* cc = Player({0, 0, 0});
  Frame();
  EXPECT_TRUE(physics().Raycast({0, 1, -5}, {0, 0, 1}, 10));
  cc->SetEnabled(false);
  EXPECT_FALSE(physics().Raycast({0, 1, -5}, {0, 0, 1}, 10));
  EXPECT_EQ(cc->Move({1, 0, 0}), CollisionNone);
  EXPECT_EQ(Feet(cc), (Vec3{0, 0, 0}));
  EXPECT_FALSE(cc->isGrounded());
}

TEST_F(Capsule, OtherCapsulesBlockButLayersThatDoNotCollideArePassed) {
  CharacterController* a = Player({0, 0, 0});
  CharacterController* b = Player({0, 0, 3});
  Walk(a, {0, 0, 2}, 1.5f);
  EXPECT_LT(Feet(a).z, 2.0f);
  int player = world.layers().NameToLayer("Player");
  a->gameObject().SetLayer(player);
  b->gameObject().SetLayer(player);
  world.layers().SetCollides(player, player, false);
  Walk(a, {0, 0, 2}, 1.5f);
  EXPECT_GT(Feet(a).z, 3.5f);
}

}  // namespace
}  // namespace hb
