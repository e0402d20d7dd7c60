// Routines (coroutines) and scheduled calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scheduler.h"
#include "engine/core/World.h"

namespace hb {
namespace {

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
  Frames(2);
  EXPECT_EQ(s->log.back(), "end");
  EXPECT_EQ(s->log.size(), 5u);
}

TEST_F(Fixture, WaitResumesOnTheFirstFrameAtOrAfterItsTime) {
  w.Tick(0.1f);  // frame 1
  s->StartRoutine(s->Timed(0.25f));  // due at t = 0.35
  Frames(2);                          // t = 0.3 at frame 3
  EXPECT_EQ(s->log, (std::vector<std::string>{"before"}));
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
  size_t afterOne = s->log.size();
  s->gameObject().SetActive(false);
  s->gameObject().SetActive(true);
  Frames(3);
  EXPECT_EQ(s->log.size(), afterOne) << "deactivation ends every routine of the object";
  EXPECT_FALSE(s->IsRunning(b));
  s->StartRoutine(s->Steps(10));
  s->StopAllRoutines();
  size_t n = s->log.size();
  Frames(2);
  EXPECT_EQ(s->log.size(), n);
}

TEST_F(Fixture, DestroyingTheObjectEndsRoutinesAndScheduledCalls) {
  int calls = 0;
  s->StartRoutine(s->Steps(10));
  s->Invoke("later", 0.5f, [&] { ++calls; });
  w.Destroy(&s->gameObject());
  Frames(10);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(w.scheduler().routineCount(), 0u);
}

TEST_F(Fixture, ScheduledCallsRunWhenDueAndCancelByName) {
  std::vector<std::string> calls;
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

}  // namespace
}  // namespace hb
