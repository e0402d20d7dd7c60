#pragma once
// Physics queries on the current world (World::Current()), for behaviours.
// Without a current world every query misses.
#include "engine/physics/PhysicsWorld.h"

namespace hb {

class Physics {
 public:
  static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
  static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity, LayerMask mask = kAllLayers,
                      QueryTriggers triggers = QueryTriggers::Ignore);
  static bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                         LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
  static bool Linecast(Vec3 start, Vec3 end, RaycastHit& hit, LayerMask mask = kAllLayers,
                       QueryTriggers triggers = QueryTriggers::Ignore);
  static bool Linecast(Vec3 start, Vec3 end, LayerMask mask = kAllLayers,
                       QueryTriggers triggers = QueryTriggers::Ignore);
  /// The current world's gravity, (0, -9.81, 0) without one.
  static Vec3 gravity();
};

}  // namespace hb
