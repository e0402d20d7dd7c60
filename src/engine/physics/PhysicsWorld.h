#pragma once
// The world's physics: colliders, queries with layer masks, trigger volumes, character capsules
// and rigid bodies, on Bullet (which no header here exposes).
//
// Every query first brings moved colliders up to date, so it sees objects where they are now.
// Queries never hit the collider a ray or sphere starts inside of, never hit triggers unless
// asked (QueryTriggers::Collide), and skip disabled colliders and inactive objects.
// Which layers collide in the simulation and in character moves is world.layers()'s matrix.
#include <limits>
#include <memory>

#include "engine/core/Layers.h"
#include "engine/physics/RaycastHit.h"

namespace hb {

class World;
class PhysicsScene;

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// One fixed step: simulate bodies, then deliver trigger enter/stay/exit.
  void Step(float dt);
  /// The scene's objects are about to be destroyed: their trigger contacts end silently.
  void SceneUnloading();
  /// A newly built scene is active.
  void SceneActivated();

  Vec3 gravity() const;
  void SetGravity(Vec3 g);

  /// Nearest hit along the ray within maxDistance. A zero direction hits nothing.
  bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
               LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity, LayerMask mask = kAllLayers,
               QueryTriggers triggers = QueryTriggers::Ignore);
  /// Nearest hit of a sphere swept from origin along direction. Colliders the sphere already
  /// overlaps at its start are not reported.
  bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                  LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
  /// Nearest hit on the segment from start to end.
  bool Linecast(Vec3 start, Vec3 end, RaycastHit& hit, LayerMask mask = kAllLayers,
                QueryTriggers triggers = QueryTriggers::Ignore);
  bool Linecast(Vec3 start, Vec3 end, LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);

  /// Brings moved colliders and bodies up to date (queries and steps do this themselves).
  void SyncTransforms();

  /// The Bullet side, for the physics components.
  PhysicsScene& scene() { return *scene_; }

 private:
  std::unique_ptr<PhysicsScene> scene_;
};

}  // namespace hb
