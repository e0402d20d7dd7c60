/*
 * Owns one Detour mesh with its query object and answers position, corridor and movement questions
 * on it. A route is found in two steps: Plan snaps the target onto the mesh and asks Corridor for
 * the polygons leading there, then StraightPath turns that corridor into corner points. While
 * something walks the route, MoveAlong reports the polygons crossed and AdvanceCorridor trims the
 * corridor to match. Searches write to node storage shared through query_ and graph_, so calls on
 * one object must not overlap between threads.
 */
#include "engine/nav/internal/DetourMesh.h"

#include <recastnavigation/DetourCommon.h>

#include <algorithm>

namespace hb {

namespace {

constexpr int kMaxNodes = 4096;
constexpr int kMaxPoolNodes = 65535;  // Detour numbers its search nodes in 16 bits
constexpr int kMaxCorners = 256;
constexpr int kMaxVisited = 16;

// Relies on x, y and z lying next to each other as floats. It binds only to named vectors, which
// is why the methods here take their points by value.
float* F(Vec3& v) { return &v.x; }

}  // namespace

std::unique_ptr<DetourMesh> DetourMesh::Create(NavMeshData data, Vec3 standingExtents, std::string& error) {
  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<DetourMesh> m(new DetourMesh());
  m->standingExtents_ = standingExtents;
  m->mesh_ = dtAllocNavMesh();
  // DT_TILE_FREE_DATA hands the buffer to the mesh once init succeeds. Until then it is still ours
  // to free; afterwards the destructor releases it, also when the query setup below fails.
  if (!m->mesh_ || dtStatusFailed(m->mesh_->init(data.data, data.size, DT_TILE_FREE_DATA))) {
    dtFree(data.data);  // not taken
    error = "navigation mesh refused the data";
    return nullptr;
  }
  m->query_ = dtAllocNavMeshQuery();
  // A search visits each polygon at most once: with a node per polygon it never runs out.
  int nodes = std::min(std::max(kMaxNodes, m->polygonCount()), kMaxPoolNodes);
  if (!m->query_ || dtStatusFailed(m->query_->init(m->mesh_, nodes))) {
    error = "navigation query";
    return nullptr;
  }
  m->graph_.Build(*m->mesh_);  // without it, searches go to Detour
  return m;
}

DetourMesh::~DetourMesh() {
  // Either pointer may still be null if Create gave up early; Detour's free functions accept that.
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

int DetourMesh::polygonCount() const {
  int n = 0;
  // The const pointer selects the public getTile overload; the non-const one is private to
  // dtNavMesh.
  const dtNavMesh* mesh = mesh_;
  for (int i = 0; i < mesh->getMaxTiles(); ++i)
    if (const dtMeshTile* t = mesh->getTile(i); t && t->header) n += t->header->polyCount;
  return n;
}

NavPolyRef DetourMesh::Nearest(Vec3 p, Vec3 extents, Vec3& onMesh) {
  dtPolyRef ref = 0;
  Vec3 nearest;
  dtStatus st = query_->findNearestPoly(F(p), F(extents), &filter_, &ref, F(nearest));
  if (dtStatusFailed(st) || ref == 0) return 0;
  onMesh = nearest;
  return ref;
}

NavPolyRef DetourMesh::NearestWithin(Vec3 p, float maxDistance, Vec3& onMesh) {
  for (float e = 0.25f;; e *= 2) {
    // With maxDistance 1 the half sizes tried are 0.25, 0.5 and 1. A box reaches further at its
    // corners than along its axes, so a hit at 0.4 in the 0.25 box may hide a nearer one just
    // outside a face; the second search with half size 0.4 settles it.
    float reach = std::min(e, maxDistance);
    Vec3 found;
    NavPolyRef ref = Nearest(p, {reach, reach, reach}, found);
    if (ref) {
      float d = Distance(p, found);
      // Anything nearer than d lies in a cube of half size d: look once more if that is bigger.
      if (d > reach && d <= maxDistance) {
        Vec3 again;
        if (NavPolyRef better = Nearest(p, {d, d, d}, again); better && Distance(p, again) < d) {
          ref = better;
          found = again;
          d = Distance(p, again);
        }
      }
      if (d <= maxDistance) {
        onMesh = found;
        return ref;
      }
    }
    // The last box already covered the whole range, so a hit rejected above as too far away ends
    // here as well.
    if (reach >= maxDistance) return 0;
  }
}

DetourMesh::Route DetourMesh::Plan(NavPolyRef startRef, Vec3 start, Vec3 target, float searchDistance,
                                   std::vector<NavPolyRef>& corridor) {
  Route route;
  corridor.clear();
  Vec3 goal;
  NavPolyRef endRef = NearestWithin(target, searchDistance, goal);
  if (!startRef || !endRef) return route;
  // Callers walk the corridor from startRef, so one that begins elsewhere is dropped; an Invalid
  // route comes with an empty corridor.
  if (!Corridor(startRef, endRef, start, goal, corridor) || corridor[0] != startRef) {
    corridor.clear();
    return route;
  }
  route.end = goal;
  route.status = NavMeshPathStatus::Complete;
  // A corridor cut off at kMaxPath polygons also ends short of endRef and is reported as Partial.
  if (corridor.back() != endRef) {
    // Unreachable: stop at the point of the last reachable polygon closest to the goal.
    Vec3 closest;
    if (dtStatusFailed(query_->closestPointOnPoly(corridor.back(), F(goal), F(closest), nullptr))) {
      corridor.clear();
      return Route();
    }
    route.end = closest;
    route.status = NavMeshPathStatus::Partial;
  }
  return route;
}

bool DetourMesh::Corridor(NavPolyRef startRef, NavPolyRef endRef, Vec3 start, Vec3 goal,
                          std::vector<NavPolyRef>& corridor, Search search, int maxPath) {
  corridor.clear();
  // False from the graph means it cannot take the question, for instance because the mesh did not
  // fit it, and Detour's search runs instead.
  if (search == Search::Graph && graph_.FindPath(startRef, endRef, F(start), F(goal), filter_, maxPath, corridor))
    return !corridor.empty();
  if (maxPath <= 0) return false;
  // Detour writes into the vector's own storage, so it is grown to the limit first and cut to the
  // real count afterwards.
  corridor.resize(static_cast<size_t>(maxPath));
  int n = 0;
  dtStatus st = query_->findPath(startRef, endRef, F(start), F(goal), &filter_, corridor.data(), &n, maxPath);
  corridor.resize(dtStatusFailed(st) ? 0 : static_cast<size_t>(std::max(n, 0)));
  return !corridor.empty();
}

void DetourMesh::StraightPath(Vec3 start, Vec3 end, const std::vector<NavPolyRef>& corridor,
                              std::vector<Vec3>& corners) {
  corners.clear();
  if (corridor.empty()) return;
  float pts[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef refs[kMaxCorners];
  int n = 0;
  dtStatus st = query_->findStraightPath(F(start), F(end), corridor.data(), static_cast<int>(corridor.size()), pts,
                                         flags, refs, &n, kMaxCorners);
  if (dtStatusFailed(st)) return;
  corners.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) corners.push_back({pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]});
}

NavPolyRef DetourMesh::MoveAlong(NavPolyRef start, Vec3 from, Vec3 to, Vec3& result, std::vector<NavPolyRef>& visited) {
  dtPolyRef seen[kMaxVisited];
  int n = 0;
  Vec3 out;
  dtStatus st = query_->moveAlongSurface(start, F(from), F(to), &filter_, F(out), seen, &n, kMaxVisited);
  // Filled even when the move fails; result, by contrast, is written only on success.
  visited.assign(seen, seen + std::max(n, 0));
  if (dtStatusFailed(st) || n == 0 || seen[n - 1] == 0) return 0;
  result = out;
  return seen[n - 1];
}

bool DetourMesh::Height(NavPolyRef ref, Vec3 p, float& y) {
  return ref && dtStatusSucceed(query_->getPolyHeight(ref, F(p), &y));
}

// With corridor A B C D and visited A B C, the match is C and the corridor becomes C D. If the
// move strayed from A to X, corridor A B C becomes X A B C. Without a common polygon the corridor
// stays as it is.
void DetourMesh::AdvanceCorridor(std::vector<NavPolyRef>& corridor, const std::vector<NavPolyRef>& visited) {
  // Find the furthest corridor polygon the move went through; everything before it is behind us.
  for (size_t i = corridor.size(); i-- > 0;) {
    for (size_t j = 0; j < visited.size(); ++j) {
      if (corridor[i] != visited[j]) continue;
      // The polygons crossed after that one, in reverse, lead from where we stand back onto it.
      std::vector<NavPolyRef> next(visited.rbegin(), visited.rend() - static_cast<std::ptrdiff_t>(j));
      next.insert(next.end(), corridor.begin() + static_cast<std::ptrdiff_t>(i) + 1, corridor.end());
      corridor.swap(next);
      return;
    }
  }
}

}  // namespace hb
