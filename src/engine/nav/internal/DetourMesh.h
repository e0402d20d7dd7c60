#pragma once
// A baked Detour navigation mesh and its query object. Every Detour call is judged by the polygon
// references it returns, not by its status alone: the installed Detour can report success while
// finding nothing (a zero reference).
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavMeshPath.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/internal/NavMeshBuilder.h"
#include "engine/nav/internal/PolyGraph.h"

namespace hb {

static_assert(sizeof(dtPolyRef) == sizeof(NavPolyRef), "Detour built with other polygon references");

class DetourMesh {
 public:
  /// Takes the data; null (with the reason in `error`) if Detour refuses it.
  static std::unique_ptr<DetourMesh> Create(NavMeshData data, Vec3 standingExtents, std::string& error);
  ~DetourMesh();
  DetourMesh(const DetourMesh&) = delete;
  DetourMesh& operator=(const DetourMesh&) = delete;

  int polygonCount() const;

  /// Nearest polygon within a box of half extents `extents` around p; 0 if none.
  NavPolyRef Nearest(Vec3 p, Vec3 extents, Vec3& onMesh);
  /// Nearest polygon within maxDistance of p, searched outwards from a small box so that Detour's
  /// cap on polygons per search never hides the nearest one; 0 if none.
  NavPolyRef NearestWithin(Vec3 p, float maxDistance, Vec3& onMesh);
  /// The polygon under a point where an agent stands.
  NavPolyRef Standing(Vec3 p, Vec3& onMesh) { return Nearest(p, standingExtents_, onMesh); }

  /// Longest corridor a search returns, in polygons.
  static constexpr int kMaxPath = 1024;
  /// Which search finds corridors: the polygon graph (Detour's search when the mesh does not fit
  /// it), or Detour's own findPath; both give the same corridors.
  enum class Search { Graph, Detour };
  /// Polygons from (startRef, start) towards (endRef, goal), at most maxPath of them from the start
  /// end; when endRef cannot be reached the corridor ends at the reached polygon closest to goal.
  /// False (and an empty corridor) if there is none.
  bool Corridor(NavPolyRef startRef, NavPolyRef endRef, Vec3 start, Vec3 goal, std::vector<NavPolyRef>& corridor,
                Search search = Search::Graph, int maxPath = kMaxPath);
  /// Whether Search::Graph really uses the graph.
  bool hasGraph() const { return graph_.usable(); }

  struct Route {
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    Vec3 end;  // where the path really ends
  };
  /// Polygon corridor from (startRef, start) towards target; off-mesh targets go to the nearest
  /// mesh point, unreachable ones end at the closest reachable point.
  Route Plan(NavPolyRef startRef, Vec3 start, Vec3 target, float searchDistance, std::vector<NavPolyRef>& corridor);
  /// The corners of the straight path through a corridor, start and end included.
  void StraightPath(Vec3 start, Vec3 end, const std::vector<NavPolyRef>& corridor, std::vector<Vec3>& corners);
  /// Moves along the mesh surface from `from` towards `to`, sliding along its borders; returns the
  /// polygon it ends on (0 on failure) and the polygons crossed, first to last.
  NavPolyRef MoveAlong(NavPolyRef start, Vec3 from, Vec3 to, Vec3& result, std::vector<NavPolyRef>& visited);
  /// Height of the mesh at p's x/z on polygon ref.
  bool Height(NavPolyRef ref, Vec3 p, float& y);
  /// After a move, the corridor starts at the polygon now stood on.
  static void AdvanceCorridor(std::vector<NavPolyRef>& corridor, const std::vector<NavPolyRef>& visited);

  /// A corridor for one-off path queries, kept so that they allocate nothing once warm.
  std::vector<NavPolyRef>& scratchCorridor() { return scratch_; }

 private:
  DetourMesh() = default;

  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  dtQueryFilter filter_;
  PolyGraph graph_;
  Vec3 standingExtents_;
  std::vector<NavPolyRef> scratch_;
};

}  // namespace hb
