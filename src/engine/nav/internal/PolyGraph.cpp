#include "engine/nav/internal/PolyGraph.h"

#include <recastnavigation/DetourCommon.h>

#include <algorithm>

namespace hb {

namespace {

constexpr float kHeuristicScale = 0.999f;  // Detour's: the heuristic is a little under the distance left
constexpr uint32_t kOpen = 1, kClosed = 2, kFlags = 3;
constexpr uint32_t kLastGeneration = 0xffffffffu / 4;

}  // namespace

bool PolyGraph::Build(const dtNavMesh& mesh) {
  mesh_ = &mesh;
  refs_.clear();
  const dtMeshTile* tile = nullptr;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* t = mesh.getTile(i);
    if (!t || !t->header) continue;
    if (tile) return false;  // several tiles: links cross them, leave those to Detour
    tile = t;
  }
  if (!tile || tile->header->offMeshConCount > 0) return false;

  const int count = tile->header->polyCount;
  const dtPolyRef base = mesh.getPolyRefBase(tile);
  std::vector<dtPolyRef> refs(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) refs[static_cast<size_t>(i)] = base | static_cast<dtPolyRef>(i);
  refs_.swap(refs);
  flags_.assign(static_cast<size_t>(count), 0);
  areas_.assign(static_cast<size_t>(count), 0);
  firstLink_.assign(static_cast<size_t>(count) + 1, 0);
  links_.clear();
  bool fits = true;
  for (int i = 0; i < count && fits; ++i) {
    const dtPoly& poly = tile->polys[i];
    fits = poly.getType() == DT_POLYTYPE_GROUND;
    flags_[static_cast<size_t>(i)] = poly.flags;
    areas_[static_cast<size_t>(i)] = poly.getArea();
    firstLink_[static_cast<size_t>(i)] = static_cast<int>(links_.size());
    // Detour's link order, so that equal costs resolve as they do in its search.
    for (unsigned int k = poly.firstLink; k != DT_NULL_LINK && fits; k = tile->links[k].next) {
      const dtLink& link = tile->links[k];
      if (!link.ref) continue;
      int to = IndexOf(link.ref);
      fits = to >= 0 && link.side == 0xff;
      // The portal is the edge of the first link to that neighbour, as Detour takes it.
      const dtLink* portal = &link;
      for (unsigned int j = poly.firstLink; j != k; j = tile->links[j].next)
        if (tile->links[j].ref == link.ref) {
          portal = &tile->links[j];
          break;
        }
      const float* a = &tile->verts[poly.verts[portal->edge] * 3];
      const float* b = &tile->verts[poly.verts[(portal->edge + 1) % poly.vertCount] * 3];
      links_.push_back({to, {(a[0] + b[0]) * 0.5f, (a[1] + b[1]) * 0.5f, (a[2] + b[2]) * 0.5f}});
    }
  }
  if (!fits) {
    refs_.clear();
    return false;
  }
  firstLink_[static_cast<size_t>(count)] = static_cast<int>(links_.size());
  nodes_.assign(static_cast<size_t>(count), Node{});
  heap_.assign(static_cast<size_t>(count) + 1, HeapEntry{});
  generation_ = 0;
  return true;
}

int PolyGraph::IndexOf(dtPolyRef ref) const {
  unsigned int salt, tile, poly;
  mesh_->decodePolyId(ref, salt, tile, poly);
  if (poly >= refs_.size() || refs_[poly] != ref) return -1;
  return static_cast<int>(poly);
}

// The open list is Detour's binary heap, step for step: the order in which it hands out nodes of
// equal total decides between equally long corridors.
void PolyGraph::BubbleUp(int i, HeapEntry e) {
  int parent = (i - 1) / 2;
  while (i > 0 && heap_[static_cast<size_t>(parent)].total > e.total) {
    HeapEntry moved = heap_[static_cast<size_t>(parent)];
    heap_[static_cast<size_t>(i)] = moved;
    i = parent;
    parent = (i - 1) / 2;
  }
  heap_[static_cast<size_t>(i)] = e;
}

void PolyGraph::TrickleDown(int i, HeapEntry e) {
  // Slot heapSize_ holds an infinite total, so the right child needs no bounds test and the pick of
  // the smaller child compiles without a branch.
  int child = i * 2 + 1;
  while (child < heapSize_) {
    child += heap_[static_cast<size_t>(child) + 1].total < heap_[static_cast<size_t>(child)].total;
    HeapEntry moved = heap_[static_cast<size_t>(child)];
    heap_[static_cast<size_t>(i)] = moved;
    i = child;
    child = i * 2 + 1;
  }
  BubbleUp(i, e);
}

bool PolyGraph::FindPath(dtPolyRef startRef, dtPolyRef endRef, const float* start, const float* end,
                         const dtQueryFilter& filter, int maxPath, std::vector<dtPolyRef>& path) {
  if (!usable() || maxPath <= 0) return false;
  const int first = IndexOf(startRef), goal = IndexOf(endRef);
  if (first < 0 || goal < 0) return false;
  path.clear();
  if (first == goal) {
    path.push_back(startRef);
    return true;
  }
  if (++generation_ > kLastGeneration) {  // about to wrap: forget every node's stamp once
    for (Node& n : nodes_) n.stamp = 0;
    generation_ = 1;
  }
  const uint32_t stamp = generation_ * 4;
  const unsigned short include = filter.getIncludeFlags(), exclude = filter.getExcludeFlags();

  Node& s = nodes_[static_cast<size_t>(first)];
  const float startHeuristic = dtVdist(start, end) * kHeuristicScale;
  s = Node{{start[0], start[1], start[2]}, 0, startHeuristic, startHeuristic, -1, stamp | kOpen};
  heapSize_ = 1;
  heap_[0] = {s.total, first};
  heap_[1] = kEnd;
  int best = first;
  float bestHeuristic = s.total;

  while (heapSize_ > 0) {
    const int cur = heap_[0].node;
    const HeapEntry last = heap_[static_cast<size_t>(--heapSize_)];
    heap_[static_cast<size_t>(heapSize_)] = kEnd;
    TrickleDown(0, last);
    Node& c = nodes_[static_cast<size_t>(cur)];
    c.stamp = stamp | kClosed;
    if (cur == goal) {
      best = cur;
      break;
    }
    const float stepCost = filter.getAreaCost(areas_[static_cast<size_t>(cur)]);
    const int stop = firstLink_[static_cast<size_t>(cur) + 1];
    for (int l = firstLink_[static_cast<size_t>(cur)]; l < stop; ++l) {
      const Link& link = links_[static_cast<size_t>(l)];
      const int to = link.to;
      if (to == c.parent) continue;  // not straight back
      const unsigned short f = flags_[static_cast<size_t>(to)];
      if (!(f & include) || (f & exclude)) continue;
      Node& n = nodes_[static_cast<size_t>(to)];
      if ((n.stamp & ~kFlags) != stamp) {
        // First reached: the node sits at the middle of the edge it was entered by, for good, so
        // what is left from it to the end is worked out once.
        n = Node{{link.mid[0], link.mid[1], link.mid[2]}, 0, 0, 0, -1, stamp};
        n.toEnd = to == goal ? dtVdist(n.pos, end) * filter.getAreaCost(areas_[static_cast<size_t>(to)])
                             : dtVdist(n.pos, end) * kHeuristicScale;
      }
      // Into the goal polygon the cost runs on to the end point; elsewhere toEnd is the heuristic.
      float cost = c.cost + dtVdist(c.pos, n.pos) * stepCost, heuristic = n.toEnd;
      if (to == goal) {
        cost += n.toEnd;
        heuristic = 0;
      }
      const float total = cost + heuristic;
      if ((n.stamp & kFlags) && total >= n.total) continue;
      n.parent = cur;
      n.cost = cost;
      n.total = total;
      if (n.stamp & kOpen) {
        // Rare (a node is seldom reached more cheaply while open): find it as Detour does.
        int i = 0;
        while (heap_[static_cast<size_t>(i)].node != to) ++i;
        BubbleUp(i, {total, to});
      } else {
        n.stamp = stamp | kOpen;  // new, or closed and reopened
        heap_[static_cast<size_t>(++heapSize_)] = kEnd;
        BubbleUp(heapSize_ - 1, {total, to});
      }
      if (heuristic < bestHeuristic) {
        bestHeuristic = heuristic;
        best = to;
      }
    }
  }

  // Walk back from the best node; a path longer than maxPath keeps its first maxPath polygons.
  int length = 0;
  for (int i = best; i >= 0; i = nodes_[static_cast<size_t>(i)].parent) ++length;
  int node = best;
  for (int skip = length - maxPath; skip > 0; --skip) node = nodes_[static_cast<size_t>(node)].parent;
  path.resize(static_cast<size_t>(std::min(length, maxPath)));
  for (size_t i = path.size(); i-- > 0; node = nodes_[static_cast<size_t>(node)].parent) path[i] = refs_[static_cast<size_t>(node)];
  return true;
}

}  // namespace hb
