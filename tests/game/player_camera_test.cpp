// The camera rig: look limits, strafe roll, zoom and run field of view, breathing, render size.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/ui/UiSystem.h"
#include "game/player/CameraBreathing.h"
#include "game/player/CameraQuality.h"
#include "game/player/CameraSwaying.h"
#include "player_scene.h"

namespace hb {
namespace {

using test::PlayerScene;
using test::TestPlayer;

TEST(PlayerLook, PitchStopsAtItsLimitsAndYawHasNone) {
  PlayerScene s;
  TestPlayer p = s.Spawn({0, 0.2f, 0});
  struct Case {
    float lookY;
    float pitch;
  };
  for (Case c : {Case{1, s.tuning.look.lookAngleMinMax.x}, Case{-1, s.tuning.look.lookAngleMinMax.y}}) {
    SCOPED_TRACE(c.lookY > 0 ? "up" : "down");
    s.LookStick(1, c.lookY);
    s.Seconds(4);
    EXPECT_FLOAT_EQ(p.look().desiredPitch(), c.pitch);
    EXPECT_NEAR(p.look().pitch(), c.pitch, 1e-3f);
    Vec3 forward = p.rig.pitch->transform().forward();
    EXPECT_NEAR(std::asin(-forward.y) * kRad2Deg, c.pitch, 0.05f) << "the pitch object tilts by it";
  }
  // Full right stick turns sens x 0.025 x sensitivity degrees a second, without wrapping.
  float rate = s.tuning.input.sens * 0.025f * s.tuning.look.sensitivity.x;
  EXPECT_NEAR(p.look().yaw(), rate * 8, rate * 0.1f);
  EXPECT_GT(p.look().yaw(), 360);
}

TEST(PlayerLook, LookInputIsScaledInvertedAndZeroWhileFrozen) {
  PlayerScene s;
  TestPlayer p = s.Spawn({0, 0.2f, 0});
  struct Case {
    bool invertY, frozen;
    Vec2 expected;  // for the stick (0.5, 0.5)
  };
  float k = 0.5f * s.tuning.input.sens * 0.025f;
  for (Case c : {Case{false, false, {k, k}}, Case{true, false, {k, -k}}, Case{false, true, {0, 0}}}) {
    p.rig.inputHandler->settings.invertY = c.invertY;
    p.ray->freeze = c.frozen;
    s.LookStick(0.5f, 0.5f);
    s.Frame();
    EXPECT_EQ(s.lookData().InputVector(), c.expected) << "invert " << c.invertY << " frozen " << c.frozen;
  }
}

// The sway position changes by factor x input x swaySpeed x dt each frame with sideways input;
// the factor is changeDirectionMultiplier from a change between two non-zero inputs until the
// input has been zero for two frames in a row.
TEST(PlayerLook, DirectionChangeFactorHoldsUntilTwoZeroFrames) {
  World w({.echoLog = false});
  World::Scope scope(w);
  GameObject* cam = w.CreateObject("Camera");
  CameraSwaying sway;
  sway.settings.swaySpeed = 0.5f;
  sway.settings.changeDirectionMultiplier = 3;
  sway.Init(&cam->transform());
  w.Tick(0.02f);
  struct Step {
    float raw;
    float factor;  // expected, for frames with input
  };
  const std::vector<Step> steps = {
      {0.5f, 1}, {0.5f, 1}, {1, 3},  // a different deflection marks a change
      {1, 3},    {0, 0},    {-1, 3},  // one zero frame keeps it
      {0, 0},    {0, 0},    {-1, 1},  // two zero frames clear it
      {1, 3},                         // a reversal marks it again
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    float before = sway.scrollSpeed();
    sway.SwayPlayer({steps[i].raw, 0, 0}, steps[i].raw);
    if (steps[i].raw == 0) continue;
    EXPECT_NEAR((sway.scrollSpeed() - before) / (steps[i].raw * sway.settings.swaySpeed * 0.02f), steps[i].factor, 1e-3f)
        << "frame " << i;
  }
}

TEST(PlayerLook, StrafingRollsTheCameraAndReleasingLetsItDriftBack) {
  PlayerScene s;
  TestPlayer p = s.Spawn({0, 0.2f, 0});
  ASSERT_TRUE(s.UntilGrounded(p));
  auto roll = [&] { return DeltaAngle(0, p.rig.cameraObject->transform().localEulerAngles().z); };
  s.Stick(1, 0);
  s.Seconds(1.5f);
  EXPECT_NEAR(roll(), -s.tuning.roll.swayAmount, 0.05f) << "full sway to the right";
  EXPECT_NEAR(p.rig.cameraObject->transform().localEulerAngles().x, 0, 1e-3f) << "only the roll changes";
  s.Stick(0, 0);
  float previous = roll();
  for (int i = 0; i < 5; ++i) {
    s.Frame();
    // The sway position eases back by dt x returnSpeed of what is left each frame.
    EXPECT_GT(roll(), previous);
    previous = roll();
  }
  s.Seconds(2);
  EXPECT_NEAR(roll(), 0, 0.05f);
}

TEST(PlayerLook, AZoomPressMidTransitionRestartsFromTheCurrentFieldOfView) {
  PlayerScene s;
  TestPlayer p = s.Spawn({0, 0.2f, 0});
  Camera& cam = *p.rig.camera;
  const float wide = s.tuning.fieldOfView, narrow = s.tuning.zoom.zoomFOV;
  // The steepest step of one transition frame: anything larger is a jump.
  const float maxStep = (wide - narrow) * 1.5f * PlayerScene::kDt / s.tuning.zoom.zoomTransitionDuration + 1e-3f;
  float last = cam.fieldOfView;
  auto frames = [&](int n) {
    std::vector<float> seen;
    for (int i = 0; i < n; ++i) {
      s.Frame();
      EXPECT_LE(std::fabs(cam.fieldOfView - last), maxStep) << "frame " << i;
      last = cam.fieldOfView;
      seen.push_back(last);
    }
    return seen;
  };
  s.input().PressMouse(1);
  frames(5);
  ASSERT_LT(last, wide - 2);
  ASSERT_GT(last, narrow + 2);
  EXPECT_TRUE(s.lookData().IsZooming());
  s.input().ReleaseMouse(1);  // back towards the wide view, from where the zoom is now
  std::vector<float> back = frames(4);
  EXPECT_FALSE(s.lookData().IsZooming());
  EXPECT_GT(back[3], back[1]);
  s.input().PressMouse(1);  // and mid-way again, towards the zoom
  std::vector<float> in = frames(4);
  EXPECT_LT(in[3], in[1]);
  frames(50);
  EXPECT_FLOAT_EQ(cam.fieldOfView, narrow);
  s.input().ReleaseMouse(1);
  frames(50);
  EXPECT_FLOAT_EQ(cam.fieldOfView, wide);
}

TEST(PlayerLook, AZoomHeldOverAFreezeStillEndsWithItsRelease) {
  PlayerScene s;
  TestPlayer p = s.Spawn({0, 0.2f, 0});
  struct Case {
    bool frozenAtPress, frozenAtRelease;
  };
  for (Case c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.frozenAtPress ? "pressed frozen" : "released frozen");
    p.ray->freeze = c.frozenAtPress;
    s.input().PressMouse(1);
    s.Seconds(0.5f);
    p.ray->freeze = c.frozenAtRelease;
    s.input().ReleaseMouse(1);
    s.Seconds(0.5f);
    p.ray->freeze = false;
    EXPECT_FALSE(s.lookData().IsZooming());
    EXPECT_FLOAT_EQ(p.rig.camera->fieldOfView, s.tuning.fieldOfView);
  }
}

TEST(PlayerLook, RunningRestartsTheWideningEveryFrameAndReleasingReturns) {
  PlayerScene s;
  TestPlayer p = s.Spawn({0, 0.2f, -20});
  ASSERT_TRUE(s.UntilGrounded(p));
  Camera& cam = *p.rig.camera;
  const FirstPersonTuning& t = s.tuning;
  s.Stick(0, 1);
  s.Seconds(0.5f);  // up to speed, inside the cone
  // Each frame starts a new transition from the current value: one step of it per frame.
  float step = t.zoom.runCurve.Evaluate(PlayerScene::kDt / t.zoom.runTransitionDuration);
  for (int i = 0; i < 5; ++i) {
    float before = cam.fieldOfView;
    s.Frame();
    EXPECT_NEAR(cam.fieldOfView, before + (t.zoom.runFOV - before) * step, 1e-3f);
  }
  s.Seconds(3);
  EXPECT_NEAR(cam.fieldOfView, t.zoom.runFOV, 0.5f);
  EXPECT_TRUE(p.fps().duringRunAnimation());
  s.Stick(0, 0.5f);  // walking: the run is released
  s.Frame();
  EXPECT_FALSE(p.fps().duringRunAnimation());
  s.Seconds(t.zoom.runReturnTransitionDuration + 0.1f);
  EXPECT_FLOAT_EQ(cam.fieldOfView, t.fieldOfView);
}

TEST(PlayerLook, BreathingNoiseReplacesTheChosenCoordinates) {
  World w({.echoLog = false});
  World::Scope scope(w);
  PerlinNoiseData data{TransformTarget::Position, 0.2f, 1};
  struct Case {
    TransformTarget target;
    bool x, y, z;
  };
  const Vec3 rest{5, 6, 7};
  for (Case c : {Case{TransformTarget::Position, true, false, true},
                 Case{TransformTarget::Rotation, false, true, false}, Case{TransformTarget::Both, true, true, true}}) {
    data.transformTarget = c.target;
    GameObject* g = w.CreateObject("Breather");
    g->transform().SetLocalPosition(rest);
    g->transform().SetLocalEulerAngles({10, 20, 30});
    auto* b = g->AddComponent<CameraBreathing>();
    b->data = &data;
    b->x = c.x;
    b->y = c.y;
    b->z = c.z;
    for (int i = 0; i < 20; ++i) {
      w.Tick(0.05f);
      Vec3 pos = g->transform().localPosition();
      Vec3 rot = g->transform().localEulerAngles();
      bool moves = c.target != TransformTarget::Rotation, turns = c.target != TransformTarget::Position;
      // Replaced coordinates are centred noise of at most half the amplitude, not rest + noise.
      auto check = [&](float value, float restValue, bool chosen) {
        float v = DeltaAngle(0, value);
        if (chosen) EXPECT_LE(std::fabs(v), data.amplitude / 2 + 1e-5f);
        else EXPECT_NEAR(v, DeltaAngle(0, restValue), 1e-3f);
      };
      if (moves) {
        check(pos.x, rest.x, c.x);
        check(pos.y, rest.y, c.y);
        check(pos.z, rest.z, c.z);
      }
      if (turns) {
        check(rot.x, 10, c.x);
        check(rot.y, 20, c.y);
        check(rot.z, 30, c.z);
      }
    }
    w.Destroy(g);
  }
}

TEST(PlayerLook, RenderSizeIs800By500WithTheScreensAspect) {
  for (Vec2 screen : {Vec2{2560, 1080}, Vec2{1280, 720}, Vec2{1024, 768}}) {
    World w({.echoLog = false});
    w.ui().screenSize = screen;
    GameObject* g = w.CreateObject("Camera");
    Camera* cam = g->AddComponent<Camera>();
    auto* q = g->AddComponent<CameraQuality>();
    EXPECT_EQ(q->cameras.get(), cam);
    EXPECT_EQ(q->renderWidth, 800);
    EXPECT_EQ(q->renderHeight, 500);
    EXPECT_FLOAT_EQ(q->aspect, screen.x / screen.y);
  }
}

}  // namespace
}  // namespace hb
