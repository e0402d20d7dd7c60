// hollowbell-demo: the headless world loop with a small demo scene, for machines without a
// display and as a smoke test of the engine's frame.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "engine/core/World.h"

namespace {

// Drives a World without a display at a fixed step of 1/60 s. main registers BuildDemo as scene 0
// and loads it, then ticks until a signal sets gStop or the --frames count is reached. The signal
// handlers do nothing but set this flag, which the loop checks before each frame.
volatile std::sig_atomic_t gStop = 0;

class Lantern : public hb::Behaviour {
  HB_COMPONENT(Lantern)
 public:
  void Start() override { StartRoutine(Flicker()); }
  void Update() override {
    transform().Rotate({0, 45 * world().time().deltaTime, 0});
  }
  hb::Routine Flicker() {
    for (int n = 1;; ++n) {
      co_await hb::Wait(1.0f);
      world().log().Write("The lantern flickers (" + std::to_string(n) + ")");
    }
  }
};

void BuildDemo(hb::World& w) {
  auto* lantern = w.CreateObject("Lantern");
  lantern->transform().SetPosition({0, 1.5f, 0});
  lantern->AddComponent<Lantern>();
}

}  // namespace

int main(int argc, char** argv) {
  // Negative means no limit, with frames paced to real time; zero or more runs that many frames
  // without sleeping.
  long frames = -1;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
      frames = std::atol(argv[++i]);
    } else if (!std::strcmp(argv[i], "--help")) {
      std::printf("usage: hollowbell-demo [--frames N]\nRuns the headless world loop with a demo scene.\n");
      return 0;
    }
  }
  std::signal(SIGINT, [](int) { gStop = 1; });
  std::signal(SIGTERM, [](int) { gStop = 1; });
  std::printf("Hollowbell headless demo: a world loop at 60 frames per second with a demo scene. Ctrl-C stops it.\n");
  hb::World world({.name = "demo"});
  world.scenes().Register(0, "Demo", BuildDemo);
  world.scenes().Load(0);
  const float dt = 1.0f / 60.0f;
  auto next = std::chrono::steady_clock::now();
  for (long f = 0; !gStop && (frames < 0 || f < frames); ++f) {
    world.Tick(dt);
    if (frames < 0) {
      // The deadline advances from the previous deadline, not from the current time, so the sleep
      // after a slow frame is shorter and the loop catches up.
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
    }
  }
  std::printf("Stopped after %ld frames (%.1f s of world time).\n", world.time().frameCount, world.time().time);
  return 0;
}
