// Frames per second of the game client at 1280 x 720 (run under Xvfb for the software renderer:
// xvfb-run -a -s "-screen 0 1280x720x24" bench_client), and the process's peak memory.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <string>

#include "client/GameClient.h"
#include "client/Showcase.h"
#include "client/image/Png.h"
#include "content/Content.h"
#include "content/school/SchoolPlan.h"
#include "content/school/SchoolScene.h"
#include "engine/core/World.h"
#include "game/computer/ComputerManager.h"
#include "game/enemies/EvilDoll.h"

namespace {

hb::client::GameClient* Client(std::string* why) {
  static std::string error;
  static std::unique_ptr<hb::client::GameClient> client = [] {
    hb::client::ClientOptions o;
    o.window = {.width = 1280, .height = 720, .resizable = false, .vsync = false};
    o.audio = false;
    return hb::client::GameClient::Create(o, &error);
  }();
  *why = error;
  return client.get();
}

double PeakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Processor time of the whole process (the software renderer's threads too), in milliseconds:
// the work a frame takes, which other programs on the machine do not inflate as they do wall time.
double ProcessCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

void RunFrames(benchmark::State& state, hb::World& world, hb::client::GameClient& client) {
  for (int i = 0; i < 30; ++i) client.Frame(world, 1.0f / 60.0f);  // load the scene, fill caches
  double cpuStart = ProcessCpuMs();
  for (auto _ : state) {
    client.Frame(world, 1.0f / 60.0f);
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["all_threads_cpu_ms"] = (ProcessCpuMs() - cpuStart) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["peak_MB"] = PeakMegabytes();
  state.counters["meshes"] = client.sceneRenderer().stats().meshesDrawn;
  state.counters["lights"] = client.sceneRenderer().stats().lights;
  state.counters["lights_per_mesh"] = static_cast<double>(client.sceneRenderer().stats().meshLights) /
                                      std::max(1, client.sceneRenderer().stats().meshesDrawn);
}

// Frames of the scene that `registerScene` makes scene 0 of a fresh World; `afterLoad` runs once
// the scene is active (to place a viewer in it).
template <typename RegisterScene, typename AfterLoad>
void RunScene(benchmark::State& state, RegisterScene&& registerScene, AfterLoad&& afterLoad, int scene = 0) {
  std::string why;
  hb::client::GameClient* client = Client(&why);
  if (!client) {
    state.SkipWithError(("no display (" + why + "); run under xvfb-run").c_str());
    return;
  }
  hb::World world({.name = "bench", .echoLog = false});
  registerScene(world);
  client->Attach(world);
  world.scenes().Load(scene);
  for (int i = 0; i < 300 && world.scenes().activeIndex() != scene; ++i) client->Frame(world, 1.0f / 60.0f);
  afterLoad(world);
  RunFrames(state, world, *client);
}
template <typename RegisterScene>
void RunScene(benchmark::State& state, RegisterScene&& registerScene) {
  RunScene(state, registerScene, [](hb::World&) {});
}

void BM_ShowcaseFrame(benchmark::State& state) {
  RunScene(state, [](hb::World& w) { hb::client::RegisterShowcase(w, 0); });
}
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The carried flashlight: a spot light held below and right of the eye, with its beam.
void AddFlashlight(hb::World& w, hb::GameObject& eye) {
  hb::GameObject* torch = w.CreateObject("flashlight", &eye.transform());
  torch->transform().SetLocalPosition({0.25f, -0.3f, 0.3f});
  auto* spot = torch->AddComponent<hb::Light>();
  spot->type = hb::Light::Type::Spot;
  spot->intensity = 3;
  spot->range = 15;
  spot->spotAngle = 40;
  torch->AddComponent<hb::LightBeam>();
}

// A school-like corridor: 40 m of floor, walls, doors and lockers in segments, 24 ceiling lamps
// and a flashlight with its beam, seen from a player's eye height.
void BuildCorridor(hb::World& w) {
  hb::World::BuildBatch batch(w);
  auto shape = [&](hb::Primitive p, hb::Vec3 at, hb::Vec3 size, hb::Color c, hb::Pattern pat = hb::Pattern::None) {
    hb::GameObject* g = w.CreateObject("part");
    g->transform().SetLocalPosition(at);
    g->transform().SetLocalScale(size);
    auto* m = g->AddComponent<hb::MeshRenderer>();
    m->primitive = p;
    m->color = c;
    m->pattern = pat;
    return g;
  };
  w.scenes().renderSettings().ambientLight = {0.01f, 0.01f, 0.012f};
  for (int i = 0; i < 24; ++i) {
    float z = static_cast<float>(i) * 1.7f;
    shape(hb::Primitive::Box, {0, -0.05f, z}, {3, 0.1f, 1.7f}, hb::Color(0.5f, 0.5f, 0.45f), hb::Pattern::Tiles);
    shape(hb::Primitive::Box, {0, 3.05f, z}, {3, 0.1f, 1.7f}, hb::Color(0.6f, 0.6f, 0.6f));
    shape(hb::Primitive::Box, {-1.55f, 1.5f, z}, {0.1f, 3, 1.7f}, hb::Color(0.4f, 0.45f, 0.5f), hb::Pattern::Bricks);
    shape(hb::Primitive::Box, {1.55f, 1.5f, z}, {0.1f, 3, 1.7f}, hb::Color(0.4f, 0.45f, 0.5f), hb::Pattern::Bricks);
    shape(hb::Primitive::Box, {1.3f, 1.0f, z}, {0.4f, 2, 0.5f}, hb::Color(0.3f, 0.35f, 0.5f), hb::Pattern::Stripes);
    shape(hb::Primitive::Box, {-1.45f, 1.05f, z + 0.4f}, {0.08f, 2.1f, 0.9f}, hb::Color(0.45f, 0.3f, 0.2f), hb::Pattern::Planks);
    hb::GameObject* lamp = w.CreateObject("lamp");
    lamp->transform().SetLocalPosition({0, 2.8f, z});
    auto* l = lamp->AddComponent<hb::Light>();
    l->intensity = 1.2f;
    l->range = 4;
    shape(hb::Primitive::Sphere, {0, 2.95f, z}, {0.25f, 0.1f, 0.25f}, hb::Color(1, 1, 0.9f))
        ->GetComponent<hb::MeshRenderer>()->emission = hb::Color(1, 1, 0.9f);
  }
  hb::GameObject* eye = w.CreateObject("camera");
  eye->transform().SetLocalPosition({0, 1.6f, -1});
  eye->AddComponent<hb::Camera>();
  AddFlashlight(w, *eye);
}

void BM_CorridorFrame(benchmark::State& state) {
  RunScene(state, [](hb::World& w) { w.scenes().Register(0, "Corridor", BuildCorridor); });
}
BENCHMARK(BM_CorridorFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The school level as a player sees it: an eye at a player's height with the flashlight and its
// beam, placed in the level once it has loaded. The level's own player stays where it spawned.
// With HB_BENCH_SHOTS=DIR set, each view also writes DIR/<view>.png after the warm-up frames.
struct SchoolView {
  const char* name;
  int storey;
  float col, row, yaw, pitch;
  bool flashlight;
  /// Sets the scene up for the view (null: as loaded), and the frames the shot waits.
  void (*stage)(hb::World&) = nullptr;
  int warmFrames = 20;
};

void PlaceEye(hb::World& w, const SchoolView& v) {
  hb::World::Scope scope(w);
  // Nobody arrives in a world without a room, so the waiting panel would stay over the view.
  if (hb::GameObject* waiting = w.Find("waitingPanel")) waiting->SetActive(false);
  hb::GameObject* eye = w.CreateObject("bench eye");
  eye->transform().SetLocalPosition(hb::content::school::PlanToWorld(v.storey, v.col, v.row, 1.6f));
  eye->transform().SetLocalEulerAngles({v.pitch, v.yaw, 0});
  auto* cam = eye->AddComponent<hb::Camera>();
  cam->depth = 100;
  cam->farClip = 80;
  if (!v.flashlight) return;
  AddFlashlight(w, *eye);
}

void Shoot(hb::World& w, hb::client::GameClient& client, const char* name, int warmFrames) {
  const char* dir = std::getenv("HB_BENCH_SHOTS");
  if (!dir) return;
  for (int i = 0; i < warmFrames; ++i) client.Frame(w, 1.0f / 60.0f);
  client.Render(w);
  std::string error;
  if (!hb::client::WritePng(std::string(dir) + "/" + name + ".png", client.Screenshot(), &error))
    std::fprintf(stderr, "bench: %s\n", error.c_str());
}

void RunSchool(benchmark::State& state, const SchoolView& view) {
  std::string why;
  hb::client::GameClient* client = Client(&why);
  RunScene(
      state, [](hb::World& w) { hb::content::RegisterContent(w); },
      [&](hb::World& w) {
        PlaceEye(w, view);
        if (view.stage) {
          hb::World::Scope scope(w);
          view.stage(w);
        }
        if (client) Shoot(w, *client, view.name, view.warmFrames);
      },
      hb::content::kSchoolSceneIndex);
}

// Down the ground floor's corridor, the level's longest (62 m), by flashlight.
void BM_SchoolCorridorFrame(benchmark::State& state) { RunSchool(state, {"school_corridor", 0, 2.6f, 14.5f, 90, 0, true}); }
BENCHMARK(BM_SchoolCorridorFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The yard by the gate, looking back at the school across the lamp posts and trees.
void BM_SchoolYardFrame(benchmark::State& state) { RunSchool(state, {"school_yard", 0, 28.0f, 42.0f, 15, -4, false}); }
BENCHMARK(BM_SchoolYardFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_SchoolAltarRoomFrame(benchmark::State& state) { RunSchool(state, {"school_altar", 1, 31.0f, 9.8f, 0, 12, true}); }
BENCHMARK(BM_SchoolAltarRoomFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

void BM_SchoolComputerRoomFrame(benchmark::State& state) { RunSchool(state, {"school_computer", 0, 9.0f, 23.6f, 215, 18, true}); }
BENCHMARK(BM_SchoolComputerRoomFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// The yard in the storm: the rain falling and the lightning's flash on.
void StormAtItsFlash(hb::World& w) {
  for (const char* name : {"rainEffects", "thunderstormLightEffect"})
    if (hb::GameObject* g = w.FindIncludingInactive(name)) g->SetActive(true);
}
void BM_SchoolYardStormFrame(benchmark::State& state) {
  RunSchool(state, {"school_yard_storm", 0, 28.0f, 42.0f, 15, -4, false, StormAtItsFlash});
}
BENCHMARK(BM_SchoolYardStormFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The computer room with the computer crashed, as a player standing by sees its monitor.
void ComputerCrashed(hb::World& w) {
  if (auto* c = w.FindObjectOfType<hb::ComputerManager>()) c->OpenBlueScreenError();
}
void BM_SchoolComputerCrashedFrame(benchmark::State& state) {
  RunSchool(state, {"school_computer_crashed", 0, 7.2f, 24.6f, 200, 12, true, ComputerCrashed});
}
BENCHMARK(BM_SchoolComputerCrashedFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// The evil doll where it starts, in the ground floor's corridor: running at the eye with its health
// bar up and hardcore eyes, and knocked down.
hb::EvilDoll* Doll(hb::World& w) {
  auto dolls = w.FindObjectsOfType<hb::EvilDoll>();
  return dolls.empty() ? nullptr : dolls.front();
}
void StageDollRunning(hb::World& w) {
  if (hb::EvilDoll* d = Doll(w)) {
    d->OpenEvilDollCanvasMethod();
    d->OpenEvilEye();
    d->health = 64;
    d->speed = d->runSpeed;
  }
}
void StageDollDown(hb::World& w) {
  if (hb::EvilDoll* d = Doll(w)) d->DeadMethod(10);
}
void BM_SchoolDollFrame(benchmark::State& state) {
  RunSchool(state, {"school_doll", 0, 46.0f, 14.5f, 90, 6, true, StageDollRunning, 40});
}
BENCHMARK(BM_SchoolDollFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
void BM_SchoolDollDownFrame(benchmark::State& state) {
  RunSchool(state, {"school_doll_down", 0, 47.0f, 14.5f, 90, 30, true, StageDollDown, 90});
}
BENCHMARK(BM_SchoolDollDownFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace
