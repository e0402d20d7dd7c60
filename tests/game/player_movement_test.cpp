// First-person movement on a real capsule: speeds by stick, the run cone, crouch, jump, landing,
// smoothing and slopes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "player_scene.h"

namespace hb {
namespace {

using test::PlayerScene;
using test::TestPlayer;

// Drives the first-person controller with scripted sticks and buttons and reads back position,
// capsule height, eye height and animation parameters. Expected values are mostly computed from
// the tuning, so they follow when it is changed. Players spawn above the ground, and tests that
// need footing wait until they are grounded, because crouching depends on it. Speed is smoothed,
// so steady values are measured only after some seconds of constant input.
struct PlayerOnGround : ::testing::Test {
  PlayerScene s;
  TestPlayer p = s.Spawn({0, 0.2f, -20});
  void SetUp() override { ASSERT_TRUE(s.UntilGrounded(p)); }
};

TEST_F(PlayerOnGround, SteadySpeedFollowsTheStickTheRunConeAndTheDirectionFactors) {
  const FirstPersonTuning& t = s.tuning;
  struct Case {
    float x, y;
    bool crouched;
    bool running;  // the run state of the input record
    float speed;   // steady horizontal speed
  };
  // The stick's size does not scale the speed: 0.4 sideways and 0.69 forward both give the full
  // value. Running starts at 0.7 forward, and the record can say running while the cone or a
  // crouch denies the run speed. The backward factor needs y at exactly -1 and the sideways factor
  // y at exactly 0, hence the near misses -0.99 and 0.01.
  const Case cases[] = {
      {0, 0.69f, false, false, t.movement.walkSpeed},
      {0, 0.7f, false, true, t.movement.runSpeed},
      {0, 1, false, true, t.movement.runSpeed},
      {0.3f, 0.9f, false, true, t.movement.runSpeed},   // inside the forward cone (dot 0.95)
      {0.75f, 0.7f, false, true, t.movement.walkSpeed},  // outside it (dot 0.68): no run speed
      {0, 1, true, true, t.movement.crouchSpeed},        // crouched never runs
      {0, -0.99f, false, false, t.movement.walkSpeed},
      {0, -1, false, false, t.movement.walkSpeed * t.movement.moveBackwardsSpeedPercent},
      {0.4f, 0, false, false, t.movement.walkSpeed * t.movement.moveSideSpeedPercent},
      {-1, 0, false, false, t.movement.walkSpeed * t.movement.moveSideSpeedPercent},
      {0.4f, 0.01f, false, false, t.movement.walkSpeed},  // not purely sideways
      {0, -1, true, false, t.movement.crouchSpeed * t.movement.moveBackwardsSpeedPercent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stick (" << c.x << ", " << c.y << ")" << (c.crouched ? " crouched" : ""));
    // The button toggles, so it is tapped only when the current stance differs from the one the
    // case wants.
    if (s.movement().IsCrouching() != c.crouched) {
      s.Tap("crouch");
      s.Seconds(t.movement.crouchTransitionDuration + 0.1f);
    }
    p.root->transform().SetPosition({0, 0, -20});  // room to move in every direction
    s.Stick(c.x, c.y);
    s.Seconds(3);
    EXPECT_EQ(s.movement().IsRunning(), c.running);
    EXPECT_NEAR(s.HorizontalSpeed(p, 25), c.speed, 0.03f);
    // Lets the body come to rest, so that no speed is carried into the next case.
    s.Stick(0, 0);
    s.Seconds(2);
  }
}

TEST_F(PlayerOnGround, WithoutInputTheTargetIsZeroButTheBodySlowsDownAtTheSmoothingRate) {
  s.Stick(0, 0.5f);
  s.Seconds(3);
  s.Stick(0, 0);
  s.Frame();
  // This is the target speed, which drops at once; the body's real speed is measured from its
  // position below.
  EXPECT_EQ(p.fps().currentSpeed(), 0.0f);
  // Measuring runs a frame itself, so every call in the loop below looks at the frame after the
  // last one.
  float previous = s.HorizontalSpeed(p, 1);
  EXPECT_GT(previous, 0.8f * s.tuning.movement.walkSpeed) << "no stop at once";
  for (int i = 0; i < 40; ++i) {
    float v = s.HorizontalSpeed(p, 1);
    EXPECT_LT(v, previous + 1e-4f);
    previous = v;
  }
  s.Seconds(2);
  EXPECT_LT(s.HorizontalSpeed(p, 5), 0.05f);
}

TEST_F(PlayerOnGround, JumpRisesButAJumpPressWhileCrouchedOnlyStandsUp) {
  struct Case {
    bool crouchedFirst;
    bool rises;
  };
  for (Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.crouchedFirst ? "crouched" : "standing");
    if (c.crouchedFirst) {
      s.Tap("crouch");
      s.Seconds(1);
      ASSERT_TRUE(s.movement().IsCrouching());
    }
    // The standing case leaves the trigger set, and it would pass for a jump in the crouched case.
    p.tps->ResetTrigger("jump");
    float floorY = p.position().y;
    float top = floorY;
    s.input().Press("jump");
    for (int i = 0; i < 40; ++i) {
      s.Frame();
      // The button is down for the first frame only, so the player cannot jump again on landing.
      s.input().Release("jump");
      top = std::max(top, p.position().y);
    }
    EXPECT_FALSE(s.movement().IsCrouching());
    EXPECT_EQ(p.tps->IsTriggerSet("jump"), c.rises);
    if (c.rises) {
      float g = -Physics::gravity().y * s.tuning.movement.gravityMultiplier;
      // The height of a throw is v² / 2g: a jump speed of 5, say, with g = 24.5 gives 25 / 49 =
      // 0.51. Gravity points down, hence the minus sign above; the slack allows for whole-frame
      // steps.
      EXPECT_NEAR(top - floorY, s.tuning.movement.jumpSpeed * s.tuning.movement.jumpSpeed / (2 * g), 0.06f);
    } else {
      EXPECT_LT(top - floorY, 0.01f);
    }
    ASSERT_TRUE(s.UntilGrounded(p));
    s.Seconds(1);
  }
}

TEST_F(PlayerOnGround, AJumpPressedWithCrouchIsNotKeptForWhenThePlayerStandsUp) {
  // Pressed without running a frame, so the tap below puts jump and crouch into the same frame.
  s.input().Press("jump");
  s.Tap("crouch");
  s.input().Release("jump");
  s.Seconds(1);
  ASSERT_TRUE(s.movement().IsCrouching());
  float floorY = p.position().y, top = floorY;
  // Standing up is the moment at which a remembered jump would fire, so the height is watched from
  // here.
  s.Tap("crouch");
  for (int i = 0; i < 40; ++i) {
    s.Frame();
    top = std::max(top, p.position().y);
  }
  EXPECT_FALSE(s.movement().IsCrouching());
  EXPECT_LT(top - floorY, 0.01f);
}

TEST(PlayerMovement, CrouchPressIsIgnoredInTheAirAndWorksOnTheGround) {
  PlayerScene s;
  TestPlayer p = s.Spawn({0, 6, 0});
  // Five frames are 0.1 s, in which the player drops only about 0.12 of the 6 units.
  s.Frames(5);
  ASSERT_FALSE(p.fps().m_isGrounded);
  s.Tap("crouch");
  s.Frame();
  EXPECT_FALSE(s.movement().IsCrouching());
  ASSERT_TRUE(s.UntilGrounded(p));
  s.Tap("crouch");
  EXPECT_TRUE(s.movement().IsCrouching());
  s.Seconds(s.tuning.movement.crouchTransitionDuration + 0.1f);
  EXPECT_NEAR(p.rig.characterController->height(), s.tuning.capsuleHeight * s.tuning.movement.crouchPercent, 1e-4f);
  s.Seconds(1.5f);  // the landing motion ends; the rig settles at the crouched rest height
  EXPECT_NEAR(p.eyeY(), p.fps().m_crouchCamHeight, 1e-3f);
  const FirstPersonTuning& t = s.tuning;
  // The eye sinks by as much as the capsule shrinks. With an eye height of 1.75, a capsule of 1.8
  // and a crouch share of 0.6, say, that is 1.75 - 0.72 = 1.03.
  EXPECT_NEAR(p.fps().m_crouchCamHeight, t.eyeHeight - t.capsuleHeight * (1 - t.movement.crouchPercent), 1e-4f);
}

TEST(PlayerMovement, ACrouchRestartedMidwayGoesBackFromTheCurrentHeight) {
  PlayerScene s;
  TestPlayer p = s.Spawn({0, 0.2f, 0});
  ASSERT_TRUE(s.UntilGrounded(p));
  CharacterController& cc = *p.rig.characterController;
  float standing = cc.height();
  s.Tap("crouch");
  s.Seconds(s.tuning.movement.crouchTransitionDuration / 2);
  float midway = cc.height();
  // These two checks make sure the capsule really is between both heights; at either end the test
  // would prove nothing about a restart.
  ASSERT_LT(midway, standing - 0.1f);
  ASSERT_GT(midway, p.fps().crouchHeight() + 0.1f);
  p.fps().InvokeCrouchRoutine();  // as a downed player's wake-up does
  EXPECT_FALSE(s.movement().IsCrouching());
  EXPECT_NEAR(cc.height(), midway, 0.05f) << "no jump back to a fixed height";
  s.Seconds(s.tuning.movement.crouchTransitionDuration + 0.1f);
  EXPECT_NEAR(cc.height(), standing, 1e-4f);
  EXPECT_FALSE(p.fps().duringCrouchAnimation());
}

TEST(PlayerMovement, LandingDipsShortFallsLowAndLongFallsHigh) {
  FirstPersonTuning t;
  // The two amounts lie far apart, so the measured dip tells which kind of landing was chosen.
  t.movement.lowLandAmount = 0.1f;
  t.movement.highLandAmount = 0.6f;
  struct Case {
    float dropHeight;  // fall time sqrt(2h / g): 0.29 s and 0.6 s with g = 24.5
    float dip;
  };
  for (Case c : {Case{1, 0.1f}, Case{4.5f, 0.6f}}) {
    SCOPED_TRACE(::testing::Message() << "drop " << c.dropHeight);
    PlayerScene s(t);
    TestPlayer p = s.Spawn({0, c.dropHeight, 0});
    // The eye height is local to the player's root, so the fall itself does not change it and only
    // the landing motion shows.
    float rest = p.eyeY();
    float lowest = rest;
    // Three seconds cover the longer fall of 0.6 s and the whole landing motion after it.
    for (int i = 0; i < 150; ++i) {
      s.Frame();
      lowest = std::min(lowest, p.eyeY());
    }
    EXPECT_NEAR(rest - lowest, c.dip, 0.01f);
    EXPECT_NEAR(p.eyeY(), rest, 1e-3f) << "back at rest after the landing";
  }
}

TEST(PlayerMovement, MovementFollowsTheSlopeOnlyWhileGrounded) {
  PlayerScene s;
  TestPlayer p = s.Spawn({PlayerScene::kRampX, 4, -1});
  ASSERT_TRUE(s.UntilGrounded(p));
  s.Stick(0, 0.5f);  // uphill, towards +z
  s.Seconds(1);
  ASSERT_TRUE(p.fps().m_isGrounded);
  Vec3 d = p.fps().finalMoveDir();
  // The angle of the move direction above the horizontal, which must match the ramp's 30 degrees.
  float slope = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kRad2Deg;
  EXPECT_NEAR(slope, PlayerScene::kRampDegrees, 0.5f);
  float y0 = p.position().y;
  s.Seconds(0.5f);
  EXPECT_GT(p.position().y, y0 + 0.2f) << "the body climbs the ramp";

  s.input().Press("jump");
  s.Frame();
  s.input().Release("jump");
  bool sawAirborne = false;
  for (int i = 0; i < 30 && !sawAirborne; ++i) {
    s.Frame();
    if (!p.fps().m_isGrounded) {
      sawAirborne = true;
      // In the air the direction is flat again, even though the stick still points uphill.
      EXPECT_EQ(p.fps().finalMoveDir().y, 0.0f);
    }
  }
  EXPECT_TRUE(sawAirborne);
}

TEST(PlayerMovement, FrozenPlayerNeitherMovesNorTurnsButFalls) {
  PlayerScene s;
  TestPlayer p = s.Spawn({0, 2, 0});
  p.ray->freeze = true;
  s.Stick(0, 1);
  s.LookStick(1, 0);
  // A fall from 2 units takes about 0.4 s, so the body has long landed when it is checked.
  s.Seconds(2);
  Vec3 at = p.position();
  EXPECT_NEAR(at.y, 0, 0.01f) << "gravity still applies";
  EXPECT_NEAR(at.z, 0, 1e-4f);
  EXPECT_EQ(p.root->transform().rotation(), Quat::Identity());
  EXPECT_EQ(p.look().yaw(), 0.0f);

  // Both sticks are still held, so lifting the freeze is enough for moving and turning to start.
  p.ray->freeze = false;
  s.Seconds(1);
  EXPECT_GT(Distance(p.position(), at), 1);
  EXPECT_GT(p.look().yaw(), 10);
}

TEST(PlayerMovement, APressReadJustBeforeAFreezeIsNotRepeatedWhileFrozen) {
  PlayerScene s;
  TestPlayer p = s.Spawn({0, 0.2f, 0});
  ASSERT_TRUE(s.UntilGrounded(p));
  s.LookStick(1, 0);
  s.Frames(10);  // the body lags behind the view
  s.LookStick(0, 0);
  // The tap runs its frame before the freeze is set, so the jump is read as normal and remains the
  // last input seen.
  s.Tap("jump");
  p.ray->freeze = true;
  float floorY = p.position().y;
  Quat body = p.root->transform().rotation();
  s.Seconds(1);  // up and down once
  float top = floorY;
  for (int i = 0; i < 100; ++i) {
    s.Frame();
    top = std::max(top, p.position().y);
  }
  EXPECT_LT(top - floorY, 0.01f) << "one jump, not a jump on every landing";
  EXPECT_EQ(p.root->transform().rotation(), body) << "the body does not turn while frozen";
  // The view is still turned away from the body, so the body had a reason to turn and its standing
  // still means something.
  EXPECT_GT(std::fabs(DeltaAngle(p.root->transform().eulerAngles().y, p.look().yaw())), 1);
}

TEST(PlayerMovement, TheBodyTurnsTowardsTheViewAndWalksWhereItLooks) {
  PlayerScene s;
  TestPlayer p = s.Spawn({0, 0.2f, 0});
  ASSERT_TRUE(s.UntilGrounded(p));
  s.LookStick(1, 0);
  while (p.look().yaw() < 90) s.Frame();
  s.LookStick(0, 0);
  s.Seconds(1);
  float yaw = p.look().yaw();
  EXPECT_NEAR(p.root->transform().eulerAngles().y, yaw, 0.5f);
  s.Stick(0, 0.5f);
  s.Seconds(2);
  Vec3 pos = p.position();
  // The player started at x = z = 0, so its position gives the heading, measured from +z towards
  // +x like the yaw.
  float heading = std::atan2(pos.x, pos.z) * kRad2Deg;
  EXPECT_NEAR(heading, yaw, 2.0f);
}

TEST(PlayerMovement, AnimationParametersFollowTheInputAndAnEmptyModelIsLogged) {
  PlayerScene s;
  TestPlayer p = s.Spawn({0, 0.2f, 0});
  ASSERT_TRUE(s.UntilGrounded(p));
  s.Stick(0.25f, 1);
  s.Frame();
  EXPECT_TRUE(p.tps->GetBool("run"));
  EXPECT_FLOAT_EQ(p.tps->GetFloat("vertical"), 1);
  EXPECT_FLOAT_EQ(p.tps->GetFloat("horizontal"), 0.25f);
  EXPECT_FALSE(p.tps->GetBool("crouch"));
  EXPECT_TRUE(p.hands->GetBool("run"));
  s.Stick(0, 0.8f);  // running, but the hands only run above 0.9
  s.Frame();
  EXPECT_TRUE(p.tps->GetBool("run"));
  EXPECT_FALSE(p.hands->GetBool("run"));
  s.Tap("crouch");
  s.Frame();  // the model hears of the crouch in the frame after the press
  EXPECT_TRUE(p.tps->GetBool("crouch"));

  TestPlayer bare = s.Spawn({5, 0.2f, 0}, /*withModel=*/false);
  // Clearing after the spawn means the count below covers one frame and one direct call, nothing
  // earlier.
  s.world.log().Clear();
  s.Frame();
  EXPECT_TRUE(s.world.log().Contains("TPS ANIM IS NULL"));
  bare.fps().JumpAnim();
  const auto& lines = s.world.log().lines();
  auto isNull = [](const std::string& l) { return l.find("TPS ANIM IS NULL") != std::string::npos; };
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), isNull), 2) << "one line for the frame, one for the jump";
}

}  // namespace
}  // namespace hb
