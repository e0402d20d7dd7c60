// Physics and navigation speed: ray casts against a level of 2,000 boxes, the navigation-mesh bake
// of a 120 m x 80 m two-storey blockout, and path queries on it.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace hb {
namespace {

constexpr float kWidth = 120, kDepth = 80;

GameObject* Box(World& w, Vec3 center, Vec3 size, bool isStatic = true) {
  GameObject* g = w.CreateObject("box");
  g->transform().SetPosition(center);
  auto* c = g->AddComponent<BoxCollider>();
  c->SetSize(size);
  c->SetStatic(isStatic);
  return g;
}

/// Two storeys of rooms (10 m x 8 m, doorways, a corridor), outer walls and two ramps between them.
void TwoStoreyBlockout(World& w) {
  const float storey = 4, wall = 0.3f, height = 3, door = 1.5f;
  Box(w, {kWidth / 2, -0.25f, kDepth / 2}, {kWidth, 0.5f, kDepth});
  // Upper floor with two stairwell openings at the ends of the corridor.
  Box(w, {kWidth / 2, storey - 0.15f, 19}, {kWidth, 0.3f, 38});
  Box(w, {kWidth / 2, storey - 0.15f, 61}, {kWidth, 0.3f, 38});
  Box(w, {kWidth / 2, storey - 0.15f, 40}, {kWidth - 24, 0.3f, 4});
  for (int level = 0; level < 2; ++level) {
    float base = level * storey;
    float y = base + height / 2;
    // Outer walls.
    Box(w, {kWidth / 2, y, 0}, {kWidth, height, wall});
    Box(w, {kWidth / 2, y, kDepth}, {kWidth, height, wall});
    Box(w, {0, y, kDepth / 2}, {wall, height, kDepth});
    Box(w, {kWidth, y, kDepth / 2}, {wall, height, kDepth});
    // Corridor along the middle (z 38 to 42); rooms of 10 x 8 either side with a doorway each.
    for (float z : {38.0f, 42.0f})
      for (float x = 0; x < kWidth; x += 10) {
        float len = 10 - door;
        Box(w, {x + len / 2, y, z}, {len, height, wall});
      }
    for (float x = 10; x < kWidth; x += 10)
      for (float z0 : {0.0f, 42.0f}) Box(w, {x, y, z0 + 19}, {wall, height, 38});
    for (float z = 8; z < 38; z += 8)
      for (float x = 0; x < kWidth; x += 10) {
        Box(w, {x + 3, y, z}, {6, height, wall});
        Box(w, {x + 3, y, z + 42 - 8 + 4}, {6, height, wall});
      }
    // Furniture: a table in every room.
    for (float x = 5; x < kWidth; x += 10)
      for (float z = 4; z < kDepth; z += 8)
        if (z < 38 || z > 42) Box(w, {x, base + 0.4f, z}, {1.6f, 0.8f, 0.9f});
  }
  // Ramps (2 m wide, about 21 degrees) up to the upper floor at the stairwells.
  for (float side : {-1.0f, 1.0f}) {
    GameObject* ramp = Box(w, {kWidth / 2 + side * 54, storey / 2 - 0.1f, 40}, {2, 0.3f, 11});
    ramp->transform().SetEulerAngles({-21, -side * 90, 0});  // rising towards the corridor
  }
}

/// The blockout furnished with crates until the level holds 2,000 boxes, plus `movers` boxes
/// that are not static (checked for moves before every query).
int FurnishedLevel(World& w, int movers) {
  TwoStoreyBlockout(w);
  int boxes = 0;
  for (GameObject* g : w.objects()) boxes += g->GetComponent<BoxCollider>() ? 1 : 0;
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(0.5f, kWidth - 0.5f), z(0.5f, kDepth - 0.5f), size(0.3f, 1.2f);
  std::uniform_int_distribution<int> storey(0, 1);
  for (; boxes < 2000; ++boxes) {
    float s = size(rng);
    Box(w, {x(rng), storey(rng) * 4.0f + s / 2, z(rng)}, {s, s, s});
  }
  for (int i = 0; i < movers; ++i) Box(w, {x(rng), storey(rng) * 4.0f + 1, z(rng)}, {0.5f, 2, 0.5f}, false);
  return boxes;
}

/// 2,000 boxes of 0.3 to 4 m strewn over the whole area: far more clutter than a level.
void Clutter(World& w) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(0, kWidth), z(0, kDepth), size(0.3f, 4.0f);
  Box(w, {kWidth / 2, -0.5f, kDepth / 2}, {kWidth, 1, kDepth});
  for (int i = 1; i < 2000; ++i) Box(w, {x(rng), size(rng) / 2, z(rng)}, {size(rng), size(rng), size(rng)});
}

struct Ray {
  Vec3 origin, dir;
};

/// Eye-height rays in random directions, mostly level, as interaction, shot and sight rays are.
std::vector<Ray> Rays() {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> x(0.5f, kWidth - 0.5f), z(0.5f, kDepth - 0.5f), a(-1, 1);
  std::uniform_int_distribution<int> storey(0, 1);
  std::vector<Ray> rays(4096);
  for (Ray& r : rays) {
    r.origin = {x(rng), storey(rng) * 4.0f + 1.6f, z(rng)};
    r.dir = Vec3{a(rng), a(rng) * 0.3f, a(rng)}.Normalized();
    if (r.dir.SqrMagnitude() == 0) r.dir = {0, 0, 1};
  }
  return rays;
}

void CastRays(benchmark::State& state, World& w) {
  w.physics().SyncTransforms();
  std::vector<Ray> rays = Rays();
  size_t i = 0, hits = 0;
  RaycastHit hit;
  for (auto _ : state) {
    const Ray& r = rays[i++ & 4095];
    hits += w.physics().Raycast(r.origin, r.dir, hit, 30.0f);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// Argument: moving (non-static) colliders besides the 2,000 static boxes.
void RaycastLevel(benchmark::State& state) {
  World w({.echoLog = false});
  World::Scope scope(w);
  state.counters["boxes"] = FurnishedLevel(w, static_cast<int>(state.range(0)));
  CastRays(state, w);
}
BENCHMARK(RaycastLevel)->Arg(0)->Arg(50)->Arg(200);

void RaycastClutter(benchmark::State& state) {
  World w({.echoLog = false});
  World::Scope scope(w);
  Clutter(w);
  CastRays(state, w);
}
BENCHMARK(RaycastClutter);

void NavBake(benchmark::State& state) {
  World w({.echoLog = false});
  World::Scope scope(w);
  TwoStoreyBlockout(w);
  for (auto _ : state) benchmark::DoNotOptimize(w.navigation().Bake());
  state.counters["polygons"] = w.navigation().polygonCount();
}
BENCHMARK(NavBake)->Unit(benchmark::kMillisecond);

void PathQueries(benchmark::State& state) {
  World w({.echoLog = false});
  World::Scope scope(w);
  TwoStoreyBlockout(w);
  w.navigation().Bake();
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> x(1, kWidth - 1), z(1, kDepth - 1);
  std::uniform_int_distribution<int> floorOf(0, 1);
  std::vector<Vec3> points;
  NavMeshHit hit;
  while (points.size() < 1024)
    if (w.navigation().SamplePosition({x(rng), floorOf(rng) * 4.0f, z(rng)}, hit, 0.5f)) points.push_back(hit.position);
  NavMeshPath path;
  size_t i = 0, complete = 0;
  for (auto _ : state) {
    w.navigation().CalculatePath(points[i & 1023], points[(i * 7 + 3) & 1023], path);
    complete += path.status == NavMeshPathStatus::Complete;
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["complete_share"] = static_cast<double>(complete) / static_cast<double>(state.iterations());
  state.counters["mean_corners"] = static_cast<double>(path.corners.size());
}
BENCHMARK(PathQueries);

}  // namespace
}  // namespace hb
