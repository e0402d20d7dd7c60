// Footsteps on every copy from its observed speed, by surface, crouched, and the first frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioEvents.h"
#include "player_scene.h"

namespace hb {
namespace {

using test::PlayerScene;
using test::TestPlayer;

// Records the one-shot sounds of a PlayerScene and checks their number, clip and volume against
// the tuning. Remote copies have their controllers switched off and are dragged by their
// transforms, so their steps can come only from the movement the footsteps observe. Cases that
// measure a steady stretch first wait for earlier steps to run out, then clear the record, and
// only then count. The last test drives the local player by the stick instead.
struct PlayerSteps : ::testing::Test {
  std::vector<SoundEvent> heard;  // outlives the scene, which stops its sources as it ends
  PlayerScene s;
  void SetUp() override {
    s.world.audio().SetListener([this](const SoundEvent& e) {
      if (e.kind == SoundEvent::Kind::OneShot) heard.push_back(e);
    });
  }
  /// Moves a copy along +x at `speed` as the network's position replication would.
  void Carry(TestPlayer& p, float speed, float seconds) {
    // The shift comes before the frame, so that each frame sees exactly speed x kDt of travel; 3 s
    // makes 150 such frames.
    for (int i = 0; i < static_cast<int>(seconds / PlayerScene::kDt); ++i) {
      p.root->transform().Translate({speed * PlayerScene::kDt, 0, 0});
      s.Frame();
    }
  }
};

TEST_F(PlayerSteps, ARemoteCopyStepsByItsObservedSpeed) {
  const FirstPersonTuning& t = s.tuning;
  struct Case {
    float speed;
    int expectedSteps;  // over 3 s: each step waits its delay, the next starts a frame later
    float volume;
  };
  // The first step sounds at once and each further one needs the delay plus a frame. With a delay
  // of 0.5 s, say, 3 / 0.52 = 5.77, cut to 5, plus the first makes 6.
  auto count = [](float delay) { return static_cast<int>(3.0f / (delay + PlayerScene::kDt)) + 1; };
  // A slow drift of 0.5 must stay silent, while 2.4 walks and 3 runs, so the limits between them
  // are held without being named. The 0.35 is the factor for concrete.
  const Case cases[] = {
      {0, 0, 0},
      {0.5f, 0, 0},
      {2.4f, count(t.footsteps.walkDelay), t.footsteps.walkVolume * 0.35f},
      {3, count(t.footsteps.runDelay), t.footsteps.runVolume * 0.35f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "speed " << c.speed);
    TestPlayer p = s.SpawnRemote({0, 0, 0});
    s.Frames(2);  // the first frame's measurement from the origin is the other test's business
    s.Seconds(t.footsteps.runDelay + 0.1f);
    heard.clear();
    Carry(p, c.speed, 3);
    // One step of slack covers where the delays fall against the frame grid.
    EXPECT_NEAR(static_cast<int>(heard.size()), c.expectedSteps, 1);
    for (const SoundEvent& e : heard) {
      // Searching backwards from position 0 can only match at the very start, so this is a prefix
      // test.
      EXPECT_EQ(e.clip.rfind("footstep_concrete_", 0), 0u) << e.clip;
      EXPECT_FLOAT_EQ(e.volume, c.volume);
      EXPECT_EQ(e.object, "Player");
    }
    s.world.Destroy(p.root);
    s.Frame();
  }
}

TEST_F(PlayerSteps, SurfacesByTagAndCrouchedStepsAtAQuarter) {
  const FirstPersonTuning& t = s.tuning;
  struct Case {
    std::string tag;
    bool crouched;
    std::string clipPrefix;
    float factor;
  };
  // A tag without sounds of its own, such as carpet, falls back to concrete. Standing on grass is
  // louder than on the rest, but crouching gives 0.25 on either surface.
  const Case cases[] = {
      {"grass", false, "footstep_grass_", 0.5f},   {"metal", false, "footstep_metal_", 0.35f},
      {"wood", false, "footstep_wood_", 0.35f},    {"Untagged", false, "footstep_concrete_", 0.35f},
      {"carpet", false, "footstep_concrete_", 0.35f}, {"grass", true, "footstep_grass_", 0.25f},
      {"metal", true, "footstep_metal_", 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag + (c.crouched ? " crouched" : ""));
    GameObject* pad = s.Box("Pad", {0, 2.5f, 0}, {10, 1, 10}, {}, c.tag);  // top at y = 3
    // Stands on the pad, above the scene's untagged floor. The walk covers 2.4 x 1.2 = 2.88 along
    // x and ends near -0.12, still on the pad.
    TestPlayer p = s.SpawnRemote({-3, 3, 0});
    // With the copy's controller off, the model's animation parameter is what tells the footsteps
    // of the crouch.
    p.tps->SetBool("crouch", c.crouched);
    s.Frames(2);
    s.Seconds(t.footsteps.runDelay + 0.1f);
    heard.clear();
    Carry(p, 2.4f, 1.2f);
    ASSERT_GE(heard.size(), 2u);
    for (const SoundEvent& e : heard) {
      EXPECT_EQ(e.clip.rfind(c.clipPrefix, 0), 0u) << e.clip;
      EXPECT_FLOAT_EQ(e.volume, t.footsteps.walkVolume * c.factor);
    }
    s.world.Destroy(p.root);
    s.world.Destroy(pad);
    s.Frame();
  }
}

TEST_F(PlayerSteps, TheFirstFrameMeasuresFromTheOriginSoAPlayerAwayFromItStartsRunning) {
  TestPlayer p = s.SpawnRemote({10, 0, 0});
  // Ten units within one 0.02 s frame read as 500 units per second, far above any running speed.
  s.Frame();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_FLOAT_EQ(heard[0].volume, s.tuning.footsteps.runVolume * 0.35f);
  EXPECT_TRUE(p.rig.footsteps->playerIsRunning);
}

TEST_F(PlayerSteps, NoStepStartsInTheAirOrWithoutAShownModel) {
  struct Case {
    float height;
    bool withModel;
  };
  for (Case c : {Case{1.2f, true}, Case{0, false}}) {
    SCOPED_TRACE(::testing::Message() << "height " << c.height << (c.withModel ? "" : " no model"));
    // Built with Spawn because SpawnRemote always adds a model; the two controllers are then
    // switched off by hand so that the body keeps its height.
    TestPlayer p = s.Spawn({0, c.height, 0}, c.withModel);
    p.fps().SetEnabled(false);
    p.rig.characterController->SetEnabled(false);
    s.Frames(2);
    s.Seconds(s.tuning.footsteps.runDelay + 0.1f);
    heard.clear();
    Carry(p, 3, 1);
    EXPECT_TRUE(heard.empty());
    // The case without a model does stand on the ground, which shows that the missing model alone
    // silences it.
    EXPECT_EQ(p.rig.footsteps->playerOnGround, c.height < 0.5f);
    s.world.Destroy(p.root);
    s.Frame();
  }
}

TEST_F(PlayerSteps, TheLocalPlayerWalksAndRunsByTheStick) {
  TestPlayer p = s.Spawn({0, 0.2f, -20});
  ASSERT_TRUE(s.UntilGrounded(p));
  struct Case {
    float stickY;
    float volume;
  };
  for (Case c : {Case{0.5f, s.tuning.footsteps.walkVolume * 0.35f}, Case{1, s.tuning.footsteps.runVolume * 0.35f}}) {
    s.Stick(0, c.stickY);
    s.Seconds(2);
    // Two seconds let the smoothed speed settle; steps from the change of pace are dropped, and
    // the last one heard is judged.
    heard.clear();
    s.Seconds(1);
    ASSERT_FALSE(heard.empty()) << "stick " << c.stickY;
    EXPECT_FLOAT_EQ(heard.back().volume, c.volume) << "stick " << c.stickY;
  }
}

}  // namespace
}  // namespace hb
