#pragma once
// The polygons of a single-tile Detour mesh as a flat graph, and an A* over it that makes the same
// choices as Detour's findPath (same costs, heuristic, open-list order and partial-path rule) but
// indexes its search nodes by polygon instead of hashing them and clears nothing between searches.
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace hb {

class PolyGraph {
 public:
  /// Reads the mesh's polygons and links; false (and an unusable graph) when the mesh has more than
  /// one tile or anything but plain ground polygons.
  bool Build(const dtNavMesh& mesh);
  bool usable() const { return !refs_.empty(); }

  /// The polygons from startRef towards endRef, at most maxPath of them counted from the start;
  /// when endRef cannot be reached the path ends at the reached polygon closest to `end`. False
  /// (path untouched) when a reference is not one of this graph's polygons.
  bool FindPath(dtPolyRef startRef, dtPolyRef endRef, const float* start, const float* end,
                const dtQueryFilter& filter, int maxPath, std::vector<dtPolyRef>& path);

 private:
  struct Link {
    int to;
    float mid[3];  // midpoint of the shared edge, where a search enters `to` from this polygon
  };
  struct Node {
    float pos[3];
    float cost;
    float total;
    float toEnd;  // heuristic from pos, or for the goal polygon the cost from pos to the end point
    int parent;      // -1 for the start
    uint32_t stamp;  // search generation times 4 plus open/closed flags: unvisited unless current
  };
  struct HeapEntry {
    float total;
    int node;
  };
  static constexpr HeapEntry kEnd{std::numeric_limits<float>::infinity(), -1};  // just past the heap

  int IndexOf(dtPolyRef ref) const;
  void BubbleUp(int i, HeapEntry e);
  void TrickleDown(int i, HeapEntry e);

  const dtNavMesh* mesh_ = nullptr;
  std::vector<dtPolyRef> refs_;
  std::vector<unsigned short> flags_;
  std::vector<unsigned char> areas_;
  std::vector<int> firstLink_;  // links of polygon i are [firstLink_[i], firstLink_[i + 1])
  std::vector<Link> links_;

  std::vector<Node> nodes_;
  std::vector<HeapEntry> heap_;
  int heapSize_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace hb
