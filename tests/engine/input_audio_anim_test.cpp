// Input edges, the audio event stream and animation controllers.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioEvents.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace hb {
namespace {

// Checks input edges, the sound events that sources send to a listener, and animator state
// changes, ticking a World by hand. Button presses are made between ticks and read after the next
// one, while play and stop events reach the listener without a tick. Clip lengths and tick lengths
// are chosen together, so that each expected change falls clearly between two ticks.
TEST(Input, ButtonsGoDownHoldAndUpInConsecutiveFrames) {
  World w({.echoLog = false});
  Input& in = w.input();
  struct Frame { bool down, held, up; };
  std::vector<Frame> frames;
  auto tick = [&] {
    w.Tick(0.02f);
    frames.push_back({in.GetButtonDown("Interact"), in.GetButton("Interact"), in.GetButtonUp("Interact")});
  };
  in.Press("Interact");
  tick();
  tick();
  in.Release("Interact");
  tick();
  in.Press("Interact");
  in.Release("Interact");  // a tap between two frames
  tick();
  tick();
  tick();
  // Rows are down, held, up. The tap in row 3 still reads as down and held although the release
  // has already been called; its up edge follows a frame later, in row 4, so a quick tap is not
  // lost.
  std::vector<std::array<bool, 3>> want = {{true, true, false}, {false, true, false}, {false, false, true},
                                           {true, true, false}, {false, false, true}, {false, false, false}};
  ASSERT_EQ(frames.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(frames[i].down, want[i][0]) << "frame " << i;
    EXPECT_EQ(frames[i].held, want[i][1]) << "frame " << i;
    EXPECT_EQ(frames[i].up, want[i][2]) << "frame " << i;
  }
  in.SetAxis("Vertical", 0.7f);
  in.PressKey("1");
  in.PressMouse(1);
  w.Tick(0.02f);
  EXPECT_FLOAT_EQ(in.GetAxis("Vertical"), 0.7f);
  EXPECT_TRUE(in.GetKeyDown("1"));
  EXPECT_TRUE(in.GetMouseButton(1));
  EXPECT_FALSE(in.GetMouseButton(0));
}

TEST(Audio, SourcesReportPlayStopAndOneShotsInOrder) {
  std::vector<std::string> heard;  // outlives the world, which stops its sources as it ends
  World w({.echoLog = false});
  w.audio().SetListener([&](const SoundEvent& e) {
    // An entry reads object:clip:kind:volume, with the volume as a whole percentage.
    heard.push_back(e.object + ":" + e.clip + ":" + std::to_string(static_cast<int>(e.kind)) + ":" +
                    std::to_string(static_cast<int>(e.volume * 100)));
  });
  auto* radio = w.CreateObject("Radio")->AddComponent<AudioSource>();
  radio->clip = {"radio_music", 30};
  radio->loop = true;
  radio->volume = 0.3f;
  radio->Play();
  // The one-shot's volume scales the source's own: 0.3 * 0.5 = 0.15, heard as 15.
  radio->PlayOneShot({"click", 0.1f}, 0.5f);
  EXPECT_TRUE(radio->isPlaying());
  radio->Stop();
  EXPECT_FALSE(radio->isPlaying());
  // Stop reports the looping clip only; the one-shot gets no stop event of its own.
  EXPECT_EQ(heard, (std::vector<std::string>{"Radio:radio_music:0:30", "Radio:click:2:15", "Radio:radio_music:1:30"}));
  auto* step = w.CreateObject("Feet")->AddComponent<AudioSource>();
  step->clip = {"step", 0.3f};
  step->Play();
  w.Tick(0.2f);
  EXPECT_TRUE(step->isPlaying());
  w.Tick(0.2f);
  EXPECT_FALSE(step->isPlaying()) << "a clip stops by itself after its length";
}

TEST(Animation, ParametersTransitionsAndTimedEvents) {
  World w({.echoLog = false});
  auto* g = w.CreateObject("Granny");
  int hits = 0;
  struct Receiver : Behaviour {
    int* hits;
    void HitFrame() { ++*hits; }
    // Binds the method to the name that the Attack state's event uses to call it.
    static void Declare(ComponentCalls& calls) { calls.Operation("HitFrame", &Receiver::HitFrame); }
  };
  auto* r = g->AddComponent<Receiver>();
  r->hits = &hits;
  auto* a = g->AddComponent<Animator>();
  a->AddState({.name = "Idle", .length = 1, .loop = true});
  a->AddState({.name = "Attack", .length = 0.5f, .events = {{0.25f, "HitFrame", {}}}, .next = "Idle"});
  // With an empty from, the transition is not tied to a named state; here it is taken from Idle.
  a->AddTransition({.from = "", .to = "Attack", .conditions = {{"attack", AnimatorCondition::Op::Trigger}}});
  // "Run" is never added as a state, yet the animator can still move to it.
  a->AddTransition({.from = "Idle", .to = "Run", .conditions = {{"speed", AnimatorCondition::Op::Greater, 0.5f}}});
  EXPECT_EQ(a->currentState(), "Idle");
  a->SetTrigger("attack");
  w.Tick(0.1f);
  EXPECT_EQ(a->currentState(), "Attack");
  EXPECT_FALSE(a->IsTriggerSet("attack")) << "a transition consumes its trigger";
  w.Tick(0.1f);
  EXPECT_EQ(hits, 0);
  // The tick that entered Attack counts towards its clip, so the clip stands at 0.1, 0.2 and now
  // 0.3 s, past the event at 0.25.
  w.Tick(0.1f);
  EXPECT_EQ(hits, 1);
  // 0.6 s is past the clip's 0.5 s length, so next leads back to Idle without firing the event
  // again.
  w.Tick(0.3f);
  EXPECT_EQ(a->currentState(), "Idle");
  EXPECT_EQ(hits, 1);
  a->SetFloat("speed", 1);
  w.Tick(0.1f);
  EXPECT_EQ(a->currentState(), "Run");
  a->Play("Panel Out");
  EXPECT_EQ(a->currentState(), "Panel Out") << "states without clips still report what was played";
}

}  // namespace
}  // namespace hb
