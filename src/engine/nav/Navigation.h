#pragma once
// The world's navigation mesh, baked with Recast from the scene's walkable static geometry when a
// scene is activated, and queried with Detour.
//
// What is baked: every enabled, non-trigger collider on an active object that is not a character
// capsule, has no Rigidbody on its object or above it, is not on an object carrying (or under one
// carrying) a NavMeshAgent, and whose object's layer is not in settings().excludedLayers. Boxes
// bake exactly, spheres and capsules as low-poly hulls, meshes by their front faces. Door layers
// are excluded, so door frames are walkable and doors are no obstacles.
#include <cstdint>
#include <memory>

#include "engine/math/Vec.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshPath.h"

namespace hb {

class World;
class DetourMesh;

/// A Detour polygon reference; 0 means none.
using NavPolyRef = uint32_t;

class Navigation {
 public:
  explicit Navigation(World& world);
  ~Navigation();
  Navigation(const Navigation&) = delete;
  Navigation& operator=(const Navigation&) = delete;

  /// A newly built scene is active: bake its navigation mesh.
  void SceneActivated();
  /// The scene goes: so does its mesh.
  void SceneUnloading();

  /// Bakes from the objects as they are now; false (and a log line) when nothing walkable came out.
  bool Bake();
  void Clear();
  bool hasMesh() const { return mesh_ != nullptr; }
  NavMeshBuildSettings& settings() { return settings_; }
  /// Changes with every bake or clear; agents re-attach to the mesh when it does.
  uint64_t generation() const { return generation_; }
  int polygonCount() const;
  float lastBakeMilliseconds() const { return lastBakeMs_; }

  /// The mesh point nearest to source within maxDistance.
  bool SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance);
  /// Path from a point on (or just above) the mesh to `to`. A destination off the mesh goes to the
  /// nearest mesh point; an unreachable one gives a Partial path to the closest reachable point.
  bool CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path);

  /// How far from a destination the mesh is searched for the point nearest to it.
  static constexpr float kDestinationSearch = 64.0f;

  /// The Detour side, for agents; null without a mesh.
  DetourMesh* mesh() { return mesh_.get(); }

 private:
  World& world_;
  NavMeshBuildSettings settings_;
  std::unique_ptr<DetourMesh> mesh_;
  uint64_t generation_ = 0;
  float lastBakeMs_ = 0;
};

}  // namespace hb
