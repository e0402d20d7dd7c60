#pragma once
// Results of navigation queries.
#include <vector>

#include "engine/math/Vec.h"

namespace hb {

enum class NavMeshPathStatus {
  Complete,  // reaches the destination (or the mesh point nearest it)
  Partial,   // the destination cannot be reached: ends at the closest reachable point
  Invalid,   // no path: no mesh, or a start or end with no mesh near it
};

struct NavMeshPath {
  /// Start, the turning points, and the end.
  std::vector<Vec3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::Invalid;

  float Length() const;
  void Clear() {
    corners.clear();
    status = NavMeshPathStatus::Invalid;
  }
};

struct NavMeshHit {
  Vec3 position;
  float distance = 0;
  bool hit = false;
};

}  // namespace hb
