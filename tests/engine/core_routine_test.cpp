// Routines (coroutines) and scheduled calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Scheduler.h"
#include "engine/core/World.h"

namespace hb {
namespace {

// Drives coroutines and delayed calls by ticking a World by hand, then checks what ran and in
// which frame. Behaviours append to a log as their routines pass each point, and the fixtures
// advance the world in steps of 0.1 s by default, so order and timing can be read from that log.
// Starting a routine runs it at once up to its first wait, which is why entries exist before the
// first tick. The frame numbers in some entries come from the world's clock, which keeps counting
// through a whole test.
class Stepper : public Behaviour {
  HB_COMPONENT(Stepper)
 public:
  std::vector<std::string> log;
  // Start and first per-frame step at once, then one step a frame.
  Routine Steps(int count) {
    log.push_back("start");
    for (int i = 0; i < count; ++i) {
      log.push_back("step" + std::to_string(i));
      co_await NextFrame();
    }
    log.push_back("end");
  }
  Routine Timed(float seconds) {
    log.push_back("before");
    co_await Wait(seconds);
    log.push_back("after@" + std::to_string(world().time().frameCount));
  }
};

struct Fixture : ::testing::Test {
  World w{{.echoLog = false}};
  // Members initialise in declaration order, so w must stay above s.
  Stepper* s = w.CreateObject("s")->AddComponent<Stepper>();
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) w.Tick(dt);
  }
};

TEST_F(Fixture, StartRunsTheFirstStepAtOnceThenOneStepAFrame) {
  s->StartRoutine(s->Steps(3));
  EXPECT_EQ(s->log, (std::vector<std::string>{"start", "step0"}));
  Frames(1);
  EXPECT_EQ(s->log.back(), "step1");
  // Steps(3) waits once more after step2, so "end" comes in frame 3: start, step0, step1, step2,
  // end.
  Frames(2);
  EXPECT_EQ(s->log.back(), "end");
  EXPECT_EQ(s->log.size(), 5u);
}

TEST_F(Fixture, WaitResumesOnTheFirstFrameAtOrAfterItsTime) {
  w.Tick(0.1f);  // frame 1
  s->StartRoutine(s->Timed(0.25f));  // due at t = 0.35
  Frames(2);                          // t = 0.3 at frame 3
  EXPECT_EQ(s->log, (std::vector<std::string>{"before"}));
  // Frame 4 is at t = 0.4, the first at or past 0.35.
  Frames(1);
  EXPECT_EQ(s->log, (std::vector<std::string>{"before", "after@4"}));
}

TEST_F(Fixture, StopByHandleStopAllAndDeactivationEndRoutines) {
  RoutineId a = s->StartRoutine(s->Steps(10));
  RoutineId b = s->StartRoutine(s->Steps(10));
  s->StopRoutine(a);
  EXPECT_FALSE(s->IsRunning(a));
  EXPECT_TRUE(s->IsRunning(b));
  Frames(1);
  // Five entries: start and step0 from both routines, then step1 from b alone.
  size_t afterOne = s->log.size();
  // Off and on again with no tick between: switching back on must not revive b.
  s->gameObject().SetActive(false);
  s->gameObject().SetActive(true);
  Frames(3);
  EXPECT_EQ(s->log.size(), afterOne) << "deactivation ends every routine of the object";
  EXPECT_FALSE(s->IsRunning(b));
  s->StartRoutine(s->Steps(10));
  s->StopAllRoutines();
  // Taken after the start, which has itself already logged two entries.
  size_t n = s->log.size();
  Frames(2);
  EXPECT_EQ(s->log.size(), n);
}

TEST_F(Fixture, DestroyingTheObjectEndsRoutinesAndScheduledCalls) {
  int calls = 0;
  s->StartRoutine(s->Steps(10));
  s->Invoke("later", 0.5f, [&] { ++calls; });
  w.Destroy(&s->gameObject());
  // Ten frames reach t = 1.0, well past the 0.5 s at which the call was due.
  Frames(10);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(w.scheduler().routineCount(), 0u);
}

TEST_F(Fixture, ScheduledCallsRunWhenDueAndCancelByName) {
  std::vector<std::string> calls;
  // Scheduled before "a" but due after it, so the expected order follows due times, not the order
  // of the calls.
  s->Invoke("b", 0.3f, [&] { calls.push_back("b"); });
  s->Invoke("a", 0.2f, [&] { calls.push_back("a"); });
  s->Invoke("x", 0.2f, [&] { calls.push_back("x"); });
  EXPECT_TRUE(s->IsInvoking("x"));
  s->CancelInvoke("x");
  EXPECT_FALSE(s->IsInvoking("x"));
  Frames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  EXPECT_TRUE(s->IsInvoking("b"));
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(s->IsInvoking("b"));
}

TEST_F(Fixture, RepeatingCallsKeepTheirRateAndAScheduledCallMayCancelItself) {
  int ticks = 0;
  s->InvokeRepeating("tick", 0.1f, 0.2f, [&] {
    // Due at 0.1, 0.3 and 0.5 s; without the cancel, the 2 s run below would give about ten ticks.
    if (++ticks == 3) s->CancelInvoke("tick");
  });
  Frames(20);
  EXPECT_EQ(ticks, 3);
}

TEST_F(Fixture, RoutinesStartedDuringThePassJoinTheNextPass) {
  struct Chain : Behaviour {
    std::vector<int> order;
    Routine Inner() {
      order.push_back(2);
      co_await NextFrame();
      order.push_back(4);
    }
    Routine Outer() {
      order.push_back(1);
      co_await NextFrame();
      // Inner runs at once to its own wait, so 2 is logged before 3. Its 4 must wait for the next
      // frame, though the current pass is still running.
      StartRoutine(Inner());
      order.push_back(3);
    }
  };
  auto* c = w.CreateObject("c")->AddComponent<Chain>();
  c->StartRoutine(c->Outer());
  Frames(1);
  EXPECT_EQ(c->order, (std::vector<int>{1, 2, 3}));
  Frames(1);
  EXPECT_EQ(c->order, (std::vector<int>{1, 2, 3, 4}));
}

// Nested timed sequences: children awaited one by one, several at once, and values handed back.
class Sequencer : public Behaviour {
  HB_COMPONENT(Sequencer)
 public:
  std::vector<std::string> log;
  // Returns ten times its frame count, so a parent's log shows which child's value it got. The
  // name is taken by value because the coroutine still reads it after its waits, when a caller's
  // string could be gone.
  RoutineOf<int> Count(std::string name, int frames) {
    log.push_back(name + ">");
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    log.push_back(name + "<@" + std::to_string(world().time().frameCount));
    co_return frames * 10;
  }
  Routine Steps(std::string name, int frames) { co_await Count(std::move(name), frames); }
  Routine Parent() {
    log.push_back("parent");
    int a = co_await Count("a", 2);
    int b = co_await Count("b", 0);  // returns at once: the parent does not pause
    log.push_back("got " + std::to_string(a) + "," + std::to_string(b) + "@" +
                  std::to_string(world().time().frameCount));
    co_await NextFrame();
    log.push_back("parent end");
  }
  Routine Grandparent() {
    log.push_back("grand");
    co_await Parent();
    log.push_back("grand end@" + std::to_string(world().time().frameCount));
  }
  Routine All() {
    // The slowest child is the middle one, so waiting for just the first or the last would resume
    // too early.
    co_await WhenAll(Steps("x", 1), Steps("y", 3), Steps("z", 2));
    log.push_back("all@" + std::to_string(world().time().frameCount));
  }
  Routine Any() {
    size_t first = co_await WhenAny(Steps("x", 3), Steps("y", 1), Steps("z", 1));
    log.push_back("any " + std::to_string(first) + "@" + std::to_string(world().time().frameCount));
    // Keeps the parent alive well beyond frame 6, where x would have finished had it not been
    // stopped.
    co_await Wait(1.0f);
    log.push_back("after any");
  }
};

struct Composed : ::testing::Test {
  World w{{.echoLog = false}};
  Sequencer* s = w.CreateObject("seq")->AddComponent<Sequencer>();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) w.Tick(0.1f);
  }
  bool Logged(const std::string& entry) const {
    return std::find(s->log.begin(), s->log.end(), entry) != s->log.end();
  }
};

TEST_F(Composed, AParentGetsItsChildsValueInTheFrameTheChildReturns) {
  s->StartRoutine(s->Grandparent());
  // Starting runs every level at once, down to the child's first wait.
  EXPECT_EQ(s->log, (std::vector<std::string>{"grand", "parent", "a>"}));
  Frames(2);
  // Count("a", 2) returns in frame 2, and in that same frame the parent resumes, runs "b" without
  // a pause and logs both values.
  EXPECT_EQ(s->log, (std::vector<std::string>{"grand", "parent", "a>", "a<@2", "b>", "b<@2", "got 20,0@2"}));
  Frames(1);
  EXPECT_EQ(s->log.back(), "grand end@3");
  EXPECT_EQ(w.scheduler().routineCount(), 0u);
}

TEST_F(Composed, WhenAllWaitsForTheSlowestAndWhenAnyStopsTheRest) {
  s->StartRoutine(s->All());
  EXPECT_EQ(s->log, (std::vector<std::string>{"x>", "y>", "z>"}));
  Frames(2);
  EXPECT_FALSE(Logged("all@2"));
  Frames(1);
  EXPECT_EQ(s->log.back(), "all@3");
  EXPECT_TRUE(Logged("y<@3"));

  // Only the log starts afresh; three frames have already passed, so the next tick is frame 4.
  s->log.clear();
  s->StartRoutine(s->Any());
  Frames(1);
  // y and z both finish in frame 4; the lowest index wins and x never finishes.
  EXPECT_EQ(s->log, (std::vector<std::string>{"x>", "y>", "z>", "y<@4", "any 1@4"}));
  Frames(12);
  EXPECT_EQ(s->log.back(), "after any");
  EXPECT_FALSE(Logged("x<@6"));
}

TEST_F(Composed, StoppingOrDeactivatingTheParentEndsItsChildren) {
  for (bool deactivate : {false, true}) {
    SCOPED_TRACE(deactivate ? "deactivated" : "stopped");
    s->log.clear();
    // Both rounds share one world and object, so anything left running by the first would show up
    // in the second.
    RoutineId id = s->StartRoutine(s->Grandparent());
    // One frame is too few for Count("a", 2), so the chain is cut while its innermost child waits.
    Frames(1);
    if (deactivate) s->gameObject().SetActive(false);
    else s->StopRoutine(id);
    s->gameObject().SetActive(true);
    Frames(5);
    EXPECT_EQ(s->log, (std::vector<std::string>{"grand", "parent", "a>"}));
    EXPECT_EQ(w.scheduler().routineCount(), 0u);
  }
}

TEST_F(Composed, ARoutineOnAnInactiveObjectNeverRuns) {
  GameObject* parent = w.CreateObject("parent");
  s->transform().SetParent(&parent->transform());
  parent->SetActive(false);  // inactive through its parent
  // Id 0 means the routine was not started: not even the part before its first wait runs, and one
  // warning is logged.
  EXPECT_EQ(s->StartRoutine(s->Parent()), 0u);
  Frames(3);
  EXPECT_TRUE(s->log.empty());
  EXPECT_EQ(w.scheduler().routineCount(), 0u);
  EXPECT_EQ(w.log().CountAtLeast(LogLevel::Warning), 1u);

  parent->SetActive(true);
  EXPECT_NE(s->StartRoutine(s->Parent()), 0u);
  EXPECT_EQ(s->log, (std::vector<std::string>{"parent", "a>"}));
}

}  // namespace
}  // namespace hb
