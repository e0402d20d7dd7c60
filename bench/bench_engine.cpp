// Cost of the engine's frame: one World::Tick over many objects and behaviours, and routines.
#include <benchmark/benchmark.h>

#include "engine/core/Scheduler.h"
#include "engine/core/World.h"

namespace {

using namespace hb;

struct Spinner : Behaviour {
  float angle = 0;
  void Update() override { angle += world().time().deltaTime; }
};

// Has no Update of its own, so beside Spinner it shows what a behaviour costs the tick merely by
// existing.
struct Idler : Behaviour {};

void BM_TickObjectsAndBehaviours(benchmark::State& state) {
  World w({.echoLog = false});
  const int objects = 2000, behaviours = 5000;
  std::vector<GameObject*> objs;
  for (int i = 0; i < objects; ++i) objs.push_back(w.CreateObject("o" + std::to_string(i)));
  for (int i = 0; i < behaviours; ++i) {
    // The first 1000 objects get three behaviours and the rest two. As 2000 is even, i and its
    // object's index share parity: object 1 gets i = 1, 2001 and 4001, all Spinners, while even
    // objects hold only Idlers.
    GameObject* g = objs[static_cast<size_t>(i % objects)];
    if (i % 2) g->AddComponent<Spinner>();
    else g->AddComponent<Idler>();
  }
  // Untimed, so first-frame work stays out of the measured ticks.
  w.Tick(0.016f);
  for (auto _ : state) w.Tick(0.016f);
  state.counters["objects"] = objects;
  state.counters["behaviours"] = behaviours;
}
BENCHMARK(BM_TickObjectsAndBehaviours)->Unit(benchmark::kMicrosecond);

struct Waiter : Behaviour {
  Routine Loop() {
    // Never returns, so the number of live routines stays constant however many ticks are timed.
    for (;;) co_await NextFrame();
  }
};

void BM_StartTenThousandRoutines(benchmark::State& state) {
  for (auto _ : state) {
    // Built inside the timed loop, so each iteration also pays for creating the World and
    // destroying it with its routines.
    World w({.echoLog = false});
    auto* c = w.CreateObject("w")->AddComponent<Waiter>();
    for (int i = 0; i < 10000; ++i) c->StartRoutine(c->Loop());
    benchmark::DoNotOptimize(w.scheduler().routineCount());
  }
}
BENCHMARK(BM_StartTenThousandRoutines)->Unit(benchmark::kMillisecond);

void BM_ResumeTenThousandRoutines(benchmark::State& state) {
  World w({.echoLog = false});
  auto* c = w.CreateObject("w")->AddComponent<Waiter>();
  for (int i = 0; i < 10000; ++i) c->StartRoutine(c->Loop());
  w.Tick(0.016f);
  for (auto _ : state) w.Tick(0.016f);  // one resume of each routine per frame
}
BENCHMARK(BM_ResumeTenThousandRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
