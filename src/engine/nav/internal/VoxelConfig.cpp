#include "engine/nav/internal/VoxelConfig.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace hb {

rcConfig MakeRecastConfig(const NavMeshBuildSettings& s, const float* bmin, const float* bmax) {
  rcConfig cfg;
  std::memset(&cfg, 0, sizeof cfg);
  float cs = std::max(s.cellSize, 0.01f);
  float ch = std::max(s.cellHeight, 0.01f);
  cfg.cs = cs;
  cfg.ch = ch;
  cfg.walkableSlopeAngle = s.agentSlope;
  // Heights in vertical voxels: the clearance is rounded up, the climb down, so agents never
  // get more room or a higher step than they asked for.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));
  // Lengths and areas in horizontal voxels.
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cs);
  cfg.maxSimplificationError = s.maxEdgeError / cs;
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cs * cs));
  cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (cs * cs));
  cfg.maxVertsPerPoly = 6;
  // Detail sampling stays in world units, as Recast takes it. The installed Recast crashes
  // building the detail mesh without samples, so there are always some.
  cfg.detailSampleDist = std::max(s.detailSampleDistance, 2 * cs);
  cfg.detailSampleMaxError = s.detailSampleMaxError;
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return cfg;
}

Vec3 StandingSearchExtents(const NavMeshBuildSettings& s) {
  float across = std::max(2 * s.agentRadius, 2 * s.cellSize);
  return {across, std::max(s.agentClimb, s.agentHeight * 0.5f), across};
}

}  // namespace hb
