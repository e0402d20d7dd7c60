// The screen damage effect on its own: the blood frame's opacity, healing 2 s after the last
// hurt, the heartbeat at critical health and the world sounds it ducks and gives back.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "game/health/ScreenDamage.h"
#include "game/health/TriggerHealth.h"

namespace hb::testing {
namespace {

// Seconds per simulated frame. The waits below are whole multiples of it, so a duration is a frame
// count: 0.3 s is 15 ticks.
constexpr float kDt = 0.02f;

class ScreenDamageTest : public ::testing::Test {
 protected:
  // The fields are set before the single tick at the end, so the effect's first frame already has
  // its image and pulse.
  ScreenDamageTest() : scope(w) {
    GameObject* frame = w.CreateObject("bloodyFrame");
    image = frame->AddComponent<Image>();
    pulse = frame->AddComponent<AudioSource>();
    pulse->clip = {"heartbeat", 1};
    pulse->loop = true;
    // The two volumes lie on either side of the 0.3 ducking level, so one source has to come down
    // to it and the other has to go up.
    music = Playing("music", 0.8f);
    quiet = Playing("quiet", 0.2f);
    effect = frame->AddComponent<ScreenDamage>();
    effect->BloodyFrame = image;
    effect->PulseSound = pulse;
    frame->AddComponent<TriggerHealth>();
    Run(kDt);
  }
  AudioSource* Playing(const char* name, float volume) {
    auto* s = w.CreateObject(name)->AddComponent<AudioSource>();
    s->clip = {name, 1};
    s->loop = true;
    s->volume = volume;
    s->Play();
    return s;
  }
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame. A quotient such as 94.9999 would otherwise truncate
    // and lose a tick.
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) w.Tick(kDt);
  }

  // Must stay declared before scope, which is built from it and has to be destroyed first.
  World w{{.echoLog = false}};
  World::Scope scope;
  Image* image = nullptr;
  AudioSource *pulse = nullptr, *music = nullptr, *quiet = nullptr;
  ScreenDamage* effect = nullptr;
};

TEST_F(ScreenDamageTest, TheFramesOpacityFollowsTheEffectsHealth) {
  struct Case {
    float health, alpha, grey;
  };
  // The expected opacities fit 100 / health - 1: 50 gives 1 and 25 gives 3. Zero, where that would
  // divide by zero, has its own result, full opacity with a black tint. 140 is cut to 100 and so
  // gives 0.
  for (Case c : {Case{100, 0, 152.0f / 255}, Case{50, 1, 152.0f / 255}, Case{25, 3, 152.0f / 255}, Case{0, 1, 0},
                 Case{140, 0, 152.0f / 255}}) {
    SCOPED_TRACE(c.health);
    effect->SetCurrentHealth(c.health);
    EXPECT_FLOAT_EQ(image->color.a, c.alpha);
    EXPECT_FLOAT_EQ(image->color.r, c.grey);
    EXPECT_LE(effect->CurrentHealth(), 100);
  }
}

TEST_F(ScreenDamageTest, HealingStartsTwoSecondsAfterTheLastHurtAtTenPointsASecond) {
  effect->SetCurrentHealth(60);
  Run(1.0f);
  effect->SetCurrentHealth(50);  // hurt again: the wait starts over
  Run(1.9f);
  // Had the second hurt not restarted the wait, healing would have begun 1 s after it and reached
  // about 59 by now.
  EXPECT_EQ(effect->CurrentHealth(), 50);
  Run(1.1f);
  // 3 s after the second hurt, 2 s of waiting leave 1 s of healing, 50 + 10. The tolerance allows
  // for frame steps.
  EXPECT_NEAR(effect->CurrentHealth(), 60, 1);
  Run(5.0f);
  EXPECT_EQ(effect->CurrentHealth(), 100);
  EXPECT_FALSE(effect->healing());
  effect->SetCurrentHealth(0);
  // Two seconds beyond the wait, enough for 20 points if zero could heal.
  Run(4.0f);
  EXPECT_EQ(effect->CurrentHealth(), 0) << "no healing from zero";
}

TEST_F(ScreenDamageTest, CriticalHealthDucksTheWorldAndEachSourceComesBackToItsOwnVolume) {
  music->volume = 0.8f;
  effect->SetCurrentHealth(20);
  // Checked before a tick runs: setting the health starts the heartbeat by itself.
  EXPECT_TRUE(pulse->isPlaying());
  Run(1.2f);
  EXPECT_NEAR(pulse->volume, 1, 0.03);
  EXPECT_FLOAT_EQ(music->volume, 0.3f);
  EXPECT_FLOAT_EQ(quiet->volume, 0.3f) << "a source below the floor is set to it";
  EXPECT_FLOAT_EQ(effect->VolumeBeforeDucking(*music), 0.8f);
  effect->SetCurrentHealth(100);
  Run(0.3f);
  EXPECT_GT(music->volume, 0.3f);
  // The floor had lifted this source to 0.3, so recovery must bring it down, not up. The small
  // margin absorbs float rounding.
  EXPECT_LE(quiet->volume, 0.2f + 1e-5f) << "never raised above where it was";
  Run(1.0f);
  EXPECT_FALSE(pulse->isPlaying());
  EXPECT_FLOAT_EQ(music->volume, 0.8f);
  EXPECT_FLOAT_EQ(quiet->volume, 0.2f);
}

// No tick runs between the calls, so healing cannot blur the exact values 40 and 60.
TEST_F(ScreenDamageTest, TheTestControlsMoveTheEffectsHealthByTen) {
  effect->SetCurrentHealth(50);
  w.CallOperation("TriggerHealth.DecreaseHealth");
  EXPECT_EQ(effect->CurrentHealth(), 40);
  w.CallOperation("TriggerHealth.IncreaseHealth");
  w.CallOperation("TriggerHealth.IncreaseHealth");
  EXPECT_EQ(effect->CurrentHealth(), 60);
}

}  // namespace
}  // namespace hb::testing
