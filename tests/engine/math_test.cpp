// Math against known values: transforms, rotations, curves, noise and random ranges.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"
#include "engine/math/Perlin.h"
#include "engine/math/Random.h"

namespace hb {
namespace {

// Checks the math types against values that can be worked out by hand, and noise and random
// numbers by their range and repeatability. Vectors are compared component by component within a
// small tolerance, since rotations leave rounding errors. Rotations are mostly judged by where
// they send the forward axis, +z, and angles are in degrees.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, EulerAnglesRoundTripAndAxesFollowYawThenPitch) {
  struct Case { Vec3 euler; Vec3 forward; };
  // Pitch tilts forward first, then yaw turns the result about y. For {30, 180, 0}, pitch gives
  // (0, -0.5, 0.866) and the half turn flips z to -0.866.
  const Case cases[] = {
      {{0, 90, 0}, {1, 0, 0}},
      {{0, -90, 0}, {-1, 0, 0}},
      {{90, 0, 0}, {0, -1, 0}},  // positive pitch looks down
      {{-45, 0, 0}, {0, 0.70710677f, 0.70710677f}},
      {{30, 180, 0}, {0, -0.5f, -0.8660254f}},
  };
  for (const auto& c : cases) {
    Quat q = Quat::Euler(c.euler);
    ExpectNear(q * Vec3::Forward(), c.forward);
    Quat back = Quat::Euler(q.EulerAngles());
    // Compares the rotations, not the angle triples, because different triples can describe one
    // rotation, as at a pitch of 90.
    EXPECT_LT(Angle(q, back), 0.01f) << c.euler.x << "," << c.euler.y;
  }
  // Angles come back within one positive turn: -30 as 330, 400 as 40.
  Vec3 e = Quat::Euler(-30, 400, 0).EulerAngles();
  EXPECT_NEAR(e.x, 330, 1e-3);
  EXPECT_NEAR(e.y, 40, 1e-3);
}

TEST(Math, LookRotationSlerpAndClampedLerp) {
  ExpectNear(Quat::LookRotation({0, 0, -1}) * Vec3::Forward(), {0, 0, -1});
  ExpectNear(Quat::LookRotation({0, 1, 0}) * Vec3::Forward(), {0, 1, 0});
  Quat half = Slerp(Quat::Identity(), Quat::Euler(0, 90, 0), 0.5f);
  EXPECT_NEAR(half.EulerAngles().y, 45, 1e-3);
  // A factor of 7 is clamped to 1, which must give exactly the normalised end rotation.
  EXPECT_EQ(Slerp(Quat::Identity(), Quat::Euler(0, 90, 0), 7.0f), Quat::Euler(0, 90, 0).Normalized());
  EXPECT_FLOAT_EQ(Lerp(0.0f, 10.0f, 1.5f), 10.0f);
  EXPECT_FLOAT_EQ(Lerp(0.0f, 10.0f, -1.0f), 0.0f);
  EXPECT_FLOAT_EQ(LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
  ExpectNear(Lerp(Vec3{0, 0, 0}, Vec3{2, 4, 6}, 2.0f), {2, 4, 6});
}

TEST(Math, ReparentingKeepsOrResetsTheWorldPose) {
  World w({.echoLog = false});
  auto* parent = w.CreateObject("parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetRotation(Quat::Euler(0, 90, 0));
  parent->transform().SetLocalScale({2, 2, 2});
  auto* child = w.CreateObject("child");
  child->transform().SetPosition({10, 0, 4});
  child->transform().SetParent(&parent->transform(), true);
  ExpectNear(child->transform().position(), {10, 0, 4});
  // The world offset (0, 0, 4) lies along the parent's local -x after its 90 degree yaw, and the
  // parent's scale of 2 halves it to -2.
  ExpectNear(child->transform().localPosition(), {-2, 0, 0});
  // Keeping the world pose covers size too: the child's local scale must make up for the parent's
  // 2.
  ExpectNear(child->transform().lossyScale(), {1, 1, 1});
  auto* other = w.CreateObject("other");
  other->transform().SetLocalPosition({0, 0, 1});
  other->transform().SetParent(&parent->transform(), false);
  ExpectNear(other->transform().position(), {12, 0, 0});  // local pose kept: (0,0,1) * 2, turned right
  ExpectNear(parent->transform().InverseTransformPoint(other->transform().position()), {0, 0, 1});
  ExpectNear(other->transform().forward(), {1, 0, 0});
  child->transform().SetParent(nullptr, true);
  ExpectNear(child->transform().position(), {10, 0, 4});
}

TEST(Math, CurvesEvaluateKeysTangentsAndWrapModes) {
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(ease.Evaluate(0), 0);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6);  // smoothstep 3t^2 - 2t^3
  EXPECT_FLOAT_EQ(ease.Evaluate(3), 1) << "clamped past the end";
  EXPECT_FLOAT_EQ(ease.Evaluate(-1), 0);

  // Rises from 0 to 1 at t = 0.5 and falls back to 0 at t = 1, with flat tangents at each key.
  AnimationCurve bob({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
  bob.postWrapMode = WrapMode::Loop;
  EXPECT_NEAR(bob.Evaluate(100.5f), 1, 1e-3) << "loops at ever-growing positions";
  EXPECT_NEAR(bob.Evaluate(100.25f), bob.Evaluate(0.25f), 1e-3);
  bob.postWrapMode = WrapMode::PingPong;
  // 1.25 is 0.25 past the end, so running backwards it reads the curve at 0.75.
  EXPECT_NEAR(bob.Evaluate(1.25f), bob.Evaluate(0.75f), 1e-4);

  // From 2 at t = 0 to 6 at t = 2 is a slope of 2, so t = 0.5 gives 3.
  AnimationCurve line = AnimationCurve::Linear(0, 2, 2, 6);
  EXPECT_NEAR(line.Evaluate(0.5f), 3, 1e-5);
}

TEST(Math, PerlinNoiseStaysInUnitRangeAndIsSmooth) {
  // Start reversed, so that samples pull both limits towards the values really seen.
  float lo = 1, hi = 0;
  for (int i = 0; i < 4000; ++i) {
    // y runs from -40 to about 244, so negative coordinates are covered as well.
    float x = static_cast<float>(i) * 0.173f, y = static_cast<float>(i) * 0.071f - 40;
    float v = PerlinNoise(x, y);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    EXPECT_LT(std::fabs(PerlinNoise(x + 0.001f, y) - v), 0.01f);
  }
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  EXPECT_GT(hi - lo, 0.5f) << "noise must vary";
  EXPECT_EQ(PerlinNoise(3.3f, 1.7f), PerlinNoise(3.3f, 1.7f));
}

TEST(Math, RandomIntegersExcludeTheUpperBoundFloatsIncludeBoth) {
  Random r(42);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 20000; ++i) {
    int v = r.Range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);
    // 5 is the highest value Range(3, 6) may give; over 20000 draws, missing either end by chance
    // is practically impossible.
    sawLow |= v == 3;
    sawHigh |= v == 5;
    float f = r.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // An empty integer range returns its bound.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_FLOAT_EQ(r.Range(2.0f, 2.0f), 2.0f);
  // Equal seeds must give equal sequences, draw by draw.
  Random a(9), b(9);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

}  // namespace
}  // namespace hb
