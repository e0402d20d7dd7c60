#pragma once
// The one place where world units become Recast's voxel units and back.
#include <recastnavigation/Recast.h>

#include "engine/math/Vec.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace hb {

/// Recast's build configuration for a bake of the given bounds.
rcConfig MakeRecastConfig(const NavMeshBuildSettings& s, const float* bmin, const float* bmax);

/// Half extents of the box searched around a point that should be on the mesh (an agent's feet).
Vec3 StandingSearchExtents(const NavMeshBuildSettings& s);

}  // namespace hb
