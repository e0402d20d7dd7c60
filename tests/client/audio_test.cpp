// Synthesised clips, the mixer, and the world's sound events turned into voices.
#include <gtest/gtest.h>

#include <cmath>

#include "client/audio/ClipSynth.h"
#include "client/audio/Mixer.h"
#include "client/audio/WorldAudio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace hb::client {
namespace {

// Follows sound from a clip's name to the output: ClipSynth makes samples for a name, Mixer adds
// the playing voices into stereo frames, and WorldAudio turns the events recorded by a World into
// voices. The mixer tests use constant clips, so the expected samples can be worked out by hand.
// The fixture's tests act on an AudioSource, carry the waiting events over with Apply and then
// count voices. Spatialize is tested by itself, and Rms serves the check that clips are audible.
float Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

TEST(ClipSynth, NamesPickTheirSoundsAndEveryClipIsAudible) {
  // Case, spaces, underscores and trailing digits vary on purpose and must not matter. For doors
  // the second word decides: open and creak share a recipe, close has its own. The last name
  // matches no recipe and has to land on the fallback.
  const std::pair<const char*, const char*> table[] = {
      {"footstep_concrete1", "footstep-concrete"}, {"Footstep Grass 2", "footstep-grass"},
      {"metal step", "footstep-metal"},             {"wood_footstep", "footstep-wood"},
      {"door creak", "door-creak"},                 {"DoorOpen", "door-creak"},
      {"door close", "door-shut"},                  {"gunshot", "gunshot"},
      {"heartbeat", "heartbeat"},                   {"rain loop", "rain"},
      {"thunder1", "thunder"},                      {"school bell", "bell"},
      {"granny scream", "scream"},                  {"malePain", "pain"},
      {"button click", "click"},                    {"radio music", "radio-music"},
      {"errorSfx", "error"},                        {"papersfx", "rustle"},
      {"zzqx", "fallback"},
  };
  for (auto [name, recipe] : table) {
    ClipSamples c = ClipSynth::Make(name);
    EXPECT_EQ(c.recipe, recipe) << name;
    ASSERT_FALSE(c.samples.empty()) << name;
    float peak = 0;
    for (float v : c.samples) {
      // The peak check cannot catch a NaN: std::max(peak, NaN) compares false and keeps the old
      // peak.
      ASSERT_TRUE(std::isfinite(v)) << name;
      peak = std::max(peak, std::fabs(v));
    }
    EXPECT_LE(peak, 1.0f) << name;
    // 0.01 is 40 dB below full scale.
    EXPECT_GT(Rms(c.samples), 0.01f) << name << " is too quiet to hear";
  }
}

TEST(ClipSynth, SameNameSameSoundAndNumberedNamesVary) {
  EXPECT_EQ(ClipSynth::Make("footstep1").samples, ClipSynth::Make("footstep1").samples);
  EXPECT_NE(ClipSynth::Make("footstep1").samples, ClipSynth::Make("footstep2").samples);
  ClipSynth synth;
  auto a = synth.Get("thunder");
  EXPECT_EQ(a, synth.Get("thunder")) << "made once, then shared";
  EXPECT_EQ(synth.cached(), 1u);
}

TEST(ClipSynth, LoopingClipsJoinWithoutAJump) {
  for (const char* name : {"rain", "heartbeat", "radio music", "wind"}) {
    ClipSamples c = ClipSynth::Make(name);
    EXPECT_TRUE(c.seamless) << name;
    // Across the loop point the step is no larger than the clip's own typical steps.
    float jump = std::fabs(c.samples.front() - c.samples.back());
    float typical = 0;
    // Keeps the largest step between neighbours, so the join may be as rough as the roughest place
    // inside the clip but no rougher.
    for (size_t i = 1; i < c.samples.size(); ++i) typical = std::max(typical, std::fabs(c.samples[i] - c.samples[i - 1]));
    EXPECT_LE(jump, typical + 1e-6f) << name;
  }
}

// Gives a clip of n equal samples; n = 0 makes the empty clip that the mixer has to refuse.
std::shared_ptr<const ClipSamples> Constant(float v, size_t n) {
  auto c = std::make_shared<ClipSamples>();
  c->samples.assign(n, v);
  return c;
}

TEST(Mixer, VoicesMixWithVolumesBalanceAndMasterVolume) {
  Mixer m;
  m.Play(Constant(0.25f, 100), 1.0f, false);  // centred: both sides at full equal-power gain
  m.Play(Constant(0.25f, 100), 0.5f, false, 1.0f);  // right only
  m.masterVolume = 0.5f;
  // Four frames of two interleaved samples, left before right.
  float out[8];
  m.Mix(out, 4);
  EXPECT_NEAR(out[0], 0.125f, 1e-5);          // left: first voice only
  // The second voice gives 0.25 * 0.5 = 0.125, times sqrt(2) for a pan fully to one side, times
  // the master's 0.5: about 0.088. With the first voice's 0.125 the right side is about 0.213.
  EXPECT_NEAR(out[1], 0.125f + 0.125f * std::sqrt(2.0f) * 0.5f, 1e-5);
}

TEST(Mixer, OneShotsEndLoopsWrapAndStopEndsAVoice) {
  Mixer m;
  Mixer::VoiceId once = m.Play(Constant(0.1f, 3), 1, false);
  Mixer::VoiceId loop = m.Play(Constant(0.2f, 3), 1, true, -1);
  float out[20];
  // Ten frames outlast both three-sample clips. The one-shot ends inside this call, while the loop
  // is at the start of its fourth round by frame 9.
  m.Mix(out, 10);
  EXPECT_FALSE(m.Playing(once));
  EXPECT_TRUE(m.Playing(loop));
  EXPECT_NEAR(out[2 * 9], 0.2f * std::sqrt(2.0f), 1e-5) << "the loop is still sounding at frame 9";
  EXPECT_FLOAT_EQ(out[2 * 9 + 1] , 0.0f) << "panned fully left";
  m.Stop(loop);
  EXPECT_EQ(m.voiceCount(), 0u);
  EXPECT_EQ(m.Play(Constant(0, 0), 1, false), 0u) << "an empty clip plays nothing";
}

TEST(Mixer, LoudSumsAreLimitedNotWrapped) {
  Mixer m;
  // Six centred voices add up to 5.4. The limiter has to bring that to at most 1 yet keep it above
  // a single voice's 0.9.
  for (int i = 0; i < 6; ++i) m.Play(Constant(0.9f, 4), 1, false);
  float out[8];
  m.Mix(out, 4);
  for (float v : out) {
    EXPECT_LE(v, 1.0f);
    EXPECT_GT(v, 0.9f);
  }
}

struct WorldAudioFixture : ::testing::Test {
  World w{{.echoLog = false}};
  Mixer mixer;
  ClipSynth synth;
  // Declared after mixer and synth because its constructor takes them; members are built in this
  // order and destroyed in reverse.
  WorldAudio audio{mixer, synth};
  // The Scope ends when this returns, so a test that goes on using the source opens one of its
  // own.
  AudioSource* Source(const char* name, Vec3 at) {
    World::Scope s(w);
    GameObject* g = w.CreateObject(name);
    g->transform().SetPosition(at);
    return g->AddComponent<AudioSource>();
  }
  // The listener sits at the origin, unturned.
  void Apply() { audio.Apply(w.audio().Take(), {}, Quat::Identity()); }
  void SetUp() override { w.audio().SetKeepEvents(true); }
};

TEST_F(WorldAudioFixture, PlayStopAndOneShotBecomeVoices) {
  AudioSource* rain = Source("rain", {});
  World::Scope s(w);
  rain->clip = {"rain", 3};
  rain->loop = true;
  rain->Play();
  rain->PlayOneShot({"thunder", 4});
  Apply();
  EXPECT_EQ(mixer.voiceCount(), 2u);
  // The one-shot counts in the mixer but not as the source's own voice, which is why the Play and
  // Stop below leave it sounding.
  EXPECT_EQ(audio.sourceVoices(), 1u);
  rain->Play();  // playing again restarts the source's voice instead of stacking a second one
  Apply();
  EXPECT_EQ(mixer.voiceCount(), 2u);
  rain->Stop();
  Apply();
  EXPECT_EQ(mixer.voiceCount(), 1u) << "the one-shot keeps ringing";
  EXPECT_EQ(audio.sourceVoices(), 0u);
}

TEST_F(WorldAudioFixture, AVoiceEndsWithItsDestroyedSource) {
  AudioSource* radio = Source("radio", {});
  World::Scope s(w);
  radio->clip = {"radio music", 8};
  radio->loop = true;
  radio->Play();
  Apply();
  ASSERT_EQ(mixer.voiceCount(), 1u);
  w.Destroy(&radio->gameObject());
  w.Tick(0.016f);
  // The events are taken and thrown away, so Update has to find out by itself that the source is
  // gone.
  w.audio().Take();
  audio.Update({}, Quat::Identity());
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(WorldAudio, SpatialSoundsFadeWithDistanceAndPanToTheirSide) {
  float gain = 0, pan = 0;
  // In order: the sound's position, its spatial blend, the listener's position and rotation, then
  // gain and pan as results.
  WorldAudio::Spatialize({10, 0, 0}, 0, {}, Quat::Identity(), gain, pan);
  EXPECT_FLOAT_EQ(gain, 1) << "blend 0 is heard alike everywhere";
  EXPECT_FLOAT_EQ(pan, 0);
  float nearGain = 0;
  WorldAudio::Spatialize({1, 0, 0}, 1, {}, Quat::Identity(), nearGain, pan);
  EXPECT_FLOAT_EQ(nearGain, 1);
  EXPECT_GT(pan, 0) << "a sound on the listener's right pans right";
  float farGain = 0;
  WorldAudio::Spatialize({0, 0, 15}, 1, {}, Quat::Identity(), farGain, pan);
  EXPECT_LT(farGain, 0.2f);
  EXPECT_NEAR(pan, 0, 1e-5) << "straight ahead";
  // A half turn about y points the listener's right along world -x, so x = -3 lies on the right.
  WorldAudio::Spatialize({-3, 0, 0}, 1, {}, Quat::Euler(0, 180, 0), gain, pan);
  EXPECT_GT(pan, 0) << "turned around, the left side is on the right";
  WorldAudio::Spatialize({0, 0, 60}, 1, {}, Quat::Identity(), gain, pan);
  EXPECT_FLOAT_EQ(gain, 0) << "beyond hearing";
}

}  // namespace
}  // namespace hb::client
