#pragma once
// Navigation queries on the current world (World::Current()), for behaviours.
#include "engine/nav/NavMeshPath.h"

namespace hb {

class NavMesh {
 public:
  static bool SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance);
  static bool CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path);
};

}  // namespace hb
