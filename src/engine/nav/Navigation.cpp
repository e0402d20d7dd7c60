/*
 * Owns the baked navigation mesh of a world and answers queries on it. Activating a scene bakes
 * and unloading clears; each change raises generation_, which agents compare to drop stale polygon
 * references. The static NavMesh calls forward to the current world's instance.
 */
#include "engine/nav/Navigation.h"

#include <chrono>

#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/internal/DetourMesh.h"
#include "engine/nav/internal/NavGeometry.h"
#include "engine/nav/internal/NavMeshBuilder.h"
#include "engine/nav/internal/VoxelConfig.h"

namespace hb {

Navigation::Navigation(World& world) : world_(world) {}
Navigation::~Navigation() = default;

void Navigation::SceneActivated() { Bake(); }
void Navigation::SceneUnloading() { Clear(); }

void Navigation::Clear() {
  mesh_.reset();
  ++generation_;
}

bool Navigation::Bake() {
  auto started = std::chrono::steady_clock::now();
  // The old mesh goes first, so a failed bake leaves none.
  Clear();
  NavInputMesh input = CollectNavigationGeometry(world_, settings_);
  bool built = false;
  if (input.triangleCount() > 0) {  // a scene without level geometry (a menu) has no mesh
    NavMeshData data = BuildNavMeshData(input, settings_);
    std::string error = data.error;
    // Create runs only if the builder produced data; otherwise the builder's own error reaches the
    // log.
    if (data.data) mesh_ = DetourMesh::Create(data, StandingSearchExtents(settings_), error);
    built = mesh_ != nullptr;
    if (!built) world_.log().Warn("Navigation mesh not baked: " + error);
  }
  lastBakeMs_ = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started).count();
  return built;
}

int Navigation::polygonCount() const { return mesh_ ? mesh_->polygonCount() : 0; }

bool Navigation::SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance) {
  hit = NavMeshHit();
  // Written as a negated test so that NaN is refused along with zero and negative distances.
  if (!mesh_ || !(maxDistance > 0)) return false;
  Vec3 on;
  if (!mesh_->NearestWithin(source, maxDistance, on)) return false;
  hit.position = on;
  hit.distance = Distance(source, on);
  hit.hit = true;
  return true;
}

bool Navigation::CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path) {
  path.Clear();
  if (!mesh_) return false;
  Vec3 start;
  // The start must be near the mesh, while the target is searched for separately inside Plan.
  NavPolyRef startRef = mesh_->Standing(from, start);
  if (!startRef) return false;
  // A buffer borrowed from the mesh, used only within this call.
  std::vector<NavPolyRef>& corridor = mesh_->scratchCorridor();
  DetourMesh::Route route = mesh_->Plan(startRef, start, to, kDestinationSearch, corridor);
  if (route.status == NavMeshPathStatus::Invalid) return false;
  mesh_->StraightPath(start, route.end, corridor, path.corners);
  if (path.corners.empty()) return false;
  // Set last, so every failing return leaves the path Invalid, as Clear set it.
  path.status = route.status;
  return true;
}

float NavMeshPath::Length() const {
  float sum = 0;
  // Starting at 1 makes an empty or single-corner path 0 long; corners (0,0,0), (3,0,0), (3,0,4)
  // give 7.
  for (size_t i = 1; i < corners.size(); ++i) sum += Distance(corners[i - 1], corners[i]);
  return sum;
}

bool NavMesh::SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance) {
  World* w = World::Current();
  return w && w->navigation().SamplePosition(source, hit, maxDistance);
}

bool NavMesh::CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path) {
  World* w = World::Current();
  if (!w) {
    // Without a world the caller's path is still emptied, so no old corners remain.
    path.Clear();
    return false;
  }
  return w->navigation().CalculatePath(from, to, path);
}

}  // namespace hb
