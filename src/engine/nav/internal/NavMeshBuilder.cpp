/*
 * Runs the Recast pipeline on a triangle list and packs the result as a single Detour tile.
 * Triangles become a voxel height field, then regions, contours, polygons and a detail mesh, each
 * stage reading what an earlier one produced, so the order is fixed. The Recast objects free
 * themselves on every return path. On success the caller owns the returned buffer; on failure data
 * is null and error names the stage that gave up.
 */
#include "engine/nav/internal/NavMeshBuilder.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <memory>
#include <vector>

#include "engine/nav/internal/VoxelConfig.h"

namespace hb {

namespace {

// One deleter with an overload per Recast type, so RecastPtr works for all of them.
struct FreeRecast {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <typename T>
using RecastPtr = std::unique_ptr<T, FreeRecast>;

constexpr unsigned short kWalkableFlag = 1;  // Detour's default filter skips polygons without flags

NavMeshData Fail(const char* why) {
  NavMeshData d;
  d.error = why;
  return d;
}

}  // namespace

NavMeshData BuildNavMeshData(const NavInputMesh& in, const NavMeshBuildSettings& settings) {
  if (in.triangleCount() == 0) return Fail("no walkable geometry");
  float bmin[3], bmax[3];
  rcCalcBounds(in.vertices.data(), in.vertexCount(), bmin, bmax);
  rcConfig cfg = MakeRecastConfig(settings, bmin, bmax);
  // False turns off Recast's logging and timers.
  rcContext ctx(false);

  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return Fail("height field");
  // rcMarkWalkableTriangles only sets areas and never clears them, so they must start as
  // RC_NULL_AREA. Triangles that are too steep or face down keep that value but are still
  // rasterised, and so block the space they fill.
  std::vector<unsigned char> areas(static_cast<size_t>(in.triangleCount()), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, in.vertices.data(), in.vertexCount(), in.triangles.data(),
                          in.triangleCount(), areas.data());
  if (!rcRasterizeTriangles(&ctx, in.vertices.data(), in.vertexCount(), in.triangles.data(), areas.data(),
                            in.triangleCount(), *solid, cfg.walkableClimb))
    return Fail("rasterise");
  // This filter must run before the ledge filter: it makes low steps walkable again and would
  // otherwise undo ledges already removed.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return Fail("compact height field");
  solid.reset();
  // Pulls the walkable area back from walls and edges by the agent's radius, so that an agent can
  // be treated as a point on the finished mesh.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Fail("erode");
  // rcBuildRegions reads this distance field and cannot work without it.
  if (!rcBuildDistanceField(&ctx, *chf)) return Fail("distance field");
  // The border size is 0 because the whole scene is one tile with no neighbours to match.
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return Fail("regions");

  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return Fail("contours");
  RecastPtr<rcPolyMesh> poly(rcAllocPolyMesh());
  if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) return Fail("polygons");
  if (poly->npolys == 0) return Fail("nothing walkable");
  RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    return Fail("detail mesh");
  // Detour stores vertex indices in 16 bits: 65534 vertices still pass, 65535 do not.
  if (poly->nverts >= 0xffff) return Fail("too many vertices for one tile");

  // rcBuildPolyMesh leaves the flags at zero, and without this step queries would find no polygon
  // at all.
  for (int i = 0; i < poly->npolys; ++i) poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

  // Zeroed, so there are no off-mesh connections; PolyGraph::Build turns down a mesh that has
  // them.
  dtNavMeshCreateParams params{};
  params.verts = poly->verts;
  params.vertCount = poly->nverts;
  params.polys = poly->polys;
  params.polyAreas = poly->areas;
  params.polyFlags = poly->flags;
  params.polyCount = poly->npolys;
  params.nvp = poly->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // These three are in world units and come from the settings, since the fields of the same name
  // in cfg are counted in voxels.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentClimb;
  // The polygon vertices are voxel coordinates relative to bmin, so the bounds and cell sizes must
  // be those the polygons were built with.
  rcVcopy(params.bmin, poly->bmin);
  rcVcopy(params.bmax, poly->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  NavMeshData out;
  // Detour copies everything into its own buffer, so the Recast meshes may go when this returns.
  if (!dtCreateNavMeshData(&params, &out.data, &out.size)) return Fail("detour data");
  return out;
}

}  // namespace hb
