// Physics and navigation speed: ray casts against a level of 2,000 boxes, the navigation-mesh bake
// of a 120 m x 80 m two-storey blockout, and path queries on it.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/internal/DetourMesh.h"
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

/// Two storeys of 10 m x 8 m rooms either side of an 8 m corridor, each room with a doorway;
/// outer walls; a table in every room; at each end of the corridor a ramp up its middle to the
/// upper storey, whose corridor floor has a stairwell over the ramp.
void TwoStoreyBlockout(World& w) {
  const float storey = 4, wall = 0.3f, height = 3, door = 1.5f;
  const float hallLo = 36, hallHi = 44;  // the corridor
  const float slab = 0.3f, top = storey - slab / 2;
  Box(w, {kWidth / 2, -0.25f, kDepth / 2}, {kWidth, 0.5f, kDepth});
  // Upper floor: room wings, the corridor with a 2 m x 11 m stairwell at each end.
  Box(w, {kWidth / 2, top, hallLo / 2}, {kWidth, slab, hallLo});
  Box(w, {kWidth / 2, top, (hallHi + kDepth) / 2}, {kWidth, slab, kDepth - hallHi});
  Box(w, {kWidth / 2, top, 40}, {kWidth - 26, slab, 8});  // between the stairwells
  for (float side : {-1.0f, 1.0f}) {
    float end = kWidth / 2 + side * (kWidth / 2 - 1);  // landing beyond the stairwell
    Box(w, {end, top, 40}, {2, slab, 8});
    float lanes = kWidth / 2 + side * (kWidth / 2 - 7.5f);
    Box(w, {lanes, top, 37.5f}, {11, slab, 3});
    Box(w, {lanes, top, 42.5f}, {11, slab, 3});
  }
  for (int level = 0; level < 2; ++level) {
    float base = level * storey;
    float y = base + height / 2;
    Box(w, {kWidth / 2, y, 0}, {kWidth, height, wall});
    Box(w, {kWidth / 2, y, kDepth}, {kWidth, height, wall});
    Box(w, {0, y, kDepth / 2}, {wall, height, kDepth});
    Box(w, {kWidth, y, kDepth / 2}, {wall, height, kDepth});
    for (float x = 0; x < kWidth; x += 10) {
      float len = 10 - door;  // a doorway from every room column onto the corridor
      for (float z : {hallLo, hallHi}) Box(w, {x + len / 2, y, z}, {len, height, wall});
    }
    for (float x = 10; x < kWidth; x += 10) {
      Box(w, {x, y, hallLo / 2}, {wall, height, hallLo});
      Box(w, {x, y, (hallHi + kDepth) / 2}, {wall, height, kDepth - hallHi});
    }
    // Rooms within a column open onto each other through 4 m gaps.
    for (float x = 0; x < kWidth; x += 10)
      for (float z : {8.0f, 16.0f, 24.0f, 52.0f, 60.0f, 68.0f}) Box(w, {x + 3, y, z + (z < hallLo ? 4.0f : 0.0f)}, {6, height, wall});
    for (float x = 5; x < kWidth; x += 10)
      for (float z = 4; z < kDepth; z += 8)
        if (z < hallLo || z > hallHi) Box(w, {x, base + 0.4f, z}, {1.6f, 0.8f, 0.9f});
  }
  // The ramps: 20 degrees, foot in the corridor 13 m from the outer wall, top at the landing.
  for (float side : {-1.0f, 1.0f}) {
    GameObject* ramp = Box(w, {kWidth / 2 + side * (kWidth / 2 - 7.45f), 1.86f, 40}, {2, 0.3f, 12.2f});
    ramp->transform().SetEulerAngles({-20, side * 90, 0});  // rising towards the outer wall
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

// Argument: 0 for destinations anywhere on either storey, otherwise their largest distance.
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
  float reach = static_cast<float>(state.range(0));
  std::vector<std::pair<Vec3, Vec3>> pairs;
  for (size_t i = 0; pairs.size() < 1024; ++i) {
    Vec3 a = points[i & 1023], b = points[(i * 7 + 3) & 1023];
    if (reach == 0 || Distance(a, b) <= reach) pairs.push_back({a, b});
  }
  // Not timed: how many pairs get the same corridor from the polygon-graph search as from Detour's.
  DetourMesh& mesh = *w.navigation().mesh();
  size_t same = 0;
  std::vector<NavPolyRef> graph, detour;
  for (const auto& [from, to] : pairs) {
    Vec3 start, goal;
    NavPolyRef a = mesh.Standing(from, start), b = mesh.NearestWithin(to, Navigation::kDestinationSearch, goal);
    mesh.Corridor(a, b, start, goal, graph, DetourMesh::Search::Graph);
    mesh.Corridor(a, b, start, goal, detour, DetourMesh::Search::Detour);
    same += !graph.empty() && graph == detour;
  }
  NavMeshPath path;
  size_t i = 0, complete = 0, corners = 0;
  for (auto _ : state) {
    const auto& [from, to] = pairs[i++ & 1023];
    w.navigation().CalculatePath(from, to, path);
    complete += path.status == NavMeshPathStatus::Complete;
    corners += path.corners.size();
  }
  double n = static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
  state.counters["complete_share"] = static_cast<double>(complete) / n;
  state.counters["mean_corners"] = static_cast<double>(corners) / n;
  state.counters["same_as_detour"] = static_cast<double>(same) / static_cast<double>(pairs.size());
  state.counters["graph_search"] = mesh.hasGraph();
}
BENCHMARK(PathQueries)->Arg(0)->Arg(20);

}  // namespace
}  // namespace hb
