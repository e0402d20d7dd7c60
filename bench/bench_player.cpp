// Per-frame cost of one local player in the garage: input, movement on the character capsule, the
// camera rig and footsteps. The same garage without a player is ticked alongside, so the counters
// show the player's own share of the frame ("player_us", target under 20 us).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "content/garage/GarageLayout.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "game/interaction/PlayerRay.h"
#include "game/player/FirstPersonController.h"
#include "game/player/FirstPersonRig.h"
#include "game/player/InputHandler.h"

namespace {

using namespace hb;
using Clock = std::chrono::steady_clock;

constexpr float kDt = 0.02f;  // one physics step a frame

struct Garage {
  World world{{.echoLog = false}};
  content::GarageObjects layout = content::BuildGarageLayout(world);
};

void SpawnLocalPlayer(World& w, Vec3 at) {
  World::BuildBatch batch(w);
  GameObject* root = w.CreateObject("Player");
  root->SetLayer("Player");  // as the owning peer's set-up does
  root->transform().SetPosition(at);
  auto* ray = root->AddComponent<PlayerRay>();
  FirstPersonRig rig = AddFirstPersonRig(w, *root);
  rig.fpsController->tpsAnim = w.CreateObject("Model", &root->transform())->AddComponent<Animator>();
  rig.fpsController->handAnim = rig.hands->AddComponent<Animator>();
  rig.fpsController->playerRay = ray;
  rig.inputHandler->playerRay = ray;
}

/// Walks and runs in slow circles while looking around, with a jump every 2 s and a crouch
/// toggled every 5 s.
void ScriptInput(Input& in, long frame) {
  float t = static_cast<float>(frame) * kDt;
  in.SetAxis("Horizontal", 0.4f * std::sin(t * 0.7f));
  in.SetAxis("Vertical", 0.6f + 0.4f * std::sin(t * 0.3f));
  in.SetAxis("MouseX", 0.3f * std::sin(t * 0.5f));
  in.SetAxis("MouseY", 0.2f * std::sin(t * 0.9f));
  in.SetAxis("Mouse X", 0.5f * std::sin(t * 1.3f));
  bool jump = frame % 100 == 0, crouch = frame % 250 == 0;
  if (jump) in.Press("jump");
  else in.Release("jump");
  if (crouch) in.Press("crouch");
  else in.Release("crouch");
}

void BM_GarageFrameWithLocalPlayer(benchmark::State& state) {
  Garage withPlayer, empty;
  Vec3 spawn = withPlayer.layout.spawnPoints.empty() ? Vec3{0, 0.1f, 0} : withPlayer.layout.spawnPoints[0];
  SpawnLocalPlayer(withPlayer.world, spawn);
  for (int i = 0; i < 50; ++i) {  // settle on the floor, start every component
    withPlayer.world.Tick(kDt);
    empty.world.Tick(kDt);
  }
  long frame = 0;
  double playerNs = 0, emptyNs = 0;
  for (auto _ : state) {
    ScriptInput(withPlayer.world.input(), frame);
    ScriptInput(empty.world.input(), frame);
    ++frame;
    auto t0 = Clock::now();
    withPlayer.world.Tick(kDt);
    auto t1 = Clock::now();
    empty.world.Tick(kDt);
    auto t2 = Clock::now();
    playerNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    emptyNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
  }
  double n = static_cast<double>(frame);
  state.counters["frame_us"] = playerNs / n / 1000;
  state.counters["garage_us"] = emptyNs / n / 1000;
  state.counters["player_us"] = (playerNs - emptyNs) / n / 1000;
}
BENCHMARK(BM_GarageFrameWithLocalPlayer)->Unit(benchmark::kMicrosecond);

}  // namespace
