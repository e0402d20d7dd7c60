#pragma once
// What rays walk: a four-wide bounding-volume hierarchy over the static colliders (rebuilt the
// next time a ray needs it after statics came or went) and a flat list of the moving ones, whose
// boxes are rewritten in place when they move. Boxes are stored four to a block, axis by axis, so
// one ray is tested against four boxes at once. The tree is walked nearer boxes first and stops
// looking past the nearest hit found so far; the moving list is tested after it, against that hit.
#include <btBulletCollisionCommon.h>
#include <xmmintrin.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace hb {

struct ColliderProxy;

class RayIndex {
 public:
  RayIndex() = default;
  RayIndex(const RayIndex&) = delete;
  RayIndex& operator=(const RayIndex&) = delete;

  /// A collider entered the scene (its broadphase box is set).
  void Add(ColliderProxy& p);
  /// A moving collider's broadphase box changed.
  void Moved(ColliderProxy& p);
  void Remove(ColliderProxy& p);

  /// Calls consider(proxy) for every collider whose box the ray enters before `best`;
  /// consider lowers `best` when it finds a nearer hit.
  template <typename Consider>
  void Walk(const btVector3& from, const btVector3& dir, float& best, Consider&& consider);

 private:
  /// Four boxes, axis by axis. Unused lanes are masked off by the count that goes with them.
  struct alignas(64) Quad {
    float lo[3][4], hi[3][4];
    void Set(int lane, const btVector3& l, const btVector3& h);
  };
  /// An inner node: the boxes of up to four children. A child is another node, or a leaf: a
  /// quad of item boxes (kLeaf set, the rest its index into leaves_).
  struct Node {
    Quad box;
    uint32_t child[4];
    uint32_t count;
  };
  static constexpr uint32_t kLeaf = 0x80000000u;
  struct Ray {
    __m128 from[3], inv[3];
  };
  struct Entry {
    uint32_t ref;  // a node index, or kLeaf | leaf index
    float t;       // where the ray enters its box
  };
  // The binary tree the build makes first; it is collapsed into the four-wide one.
  struct BinaryNode {
    float lo[3], hi[3];
    uint32_t first = 0;  // inner: index of the first of its two adjacent children; leaf: first item
    uint32_t count = 0;  // items in a leaf, 0 for an inner node
  };
  struct Box {
    float lo[3], hi[3];
  };

  void Rebuild();
  void Build(uint32_t node, uint32_t begin, uint32_t end);
  void Split(uint32_t node, uint32_t begin, uint32_t split, uint32_t end);
  uint32_t Collapse(uint32_t binary, uint32_t depth);
  uint32_t LeafOf(const BinaryNode& b);
  /// Lanes (bit mask, within `lanes`) whose box the ray enters at or before `best`, and where.
  static int Enters(const Quad& q, uint32_t lanes, const Ray& r, float best, float* t);

  // Static colliders.
  std::vector<ColliderProxy*> statics_;
  bool dirty_ = false;
  std::vector<Node> nodes_;
  std::vector<Quad> leaves_;
  std::vector<uint32_t> leafCounts_;
  std::vector<ColliderProxy*> leafItems_;  // four per leaf
  std::vector<Entry> stack_;               // sized for the deepest path at build time
  // Build scratch.
  std::vector<BinaryNode> binary_;
  std::vector<Box> boxes_;
  std::vector<ColliderProxy*> items_;
  uint32_t depth_ = 0;
  // Moving colliders: quads filled in order, four items per quad.
  std::vector<Quad> moving_;
  std::vector<ColliderProxy*> movingItems_;
};

inline int RayIndex::Enters(const Quad& q, uint32_t lanes, const Ray& r, float best, float* t) {
  __m128 a0 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(q.lo[0]), r.from[0]), r.inv[0]);
  __m128 b0 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(q.hi[0]), r.from[0]), r.inv[0]);
  __m128 a1 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(q.lo[1]), r.from[1]), r.inv[1]);
  __m128 b1 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(q.hi[1]), r.from[1]), r.inv[1]);
  __m128 a2 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(q.lo[2]), r.from[2]), r.inv[2]);
  __m128 b2 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(q.hi[2]), r.from[2]), r.inv[2]);
  __m128 t0 = _mm_max_ps(_mm_max_ps(_mm_min_ps(a0, b0), _mm_min_ps(a1, b1)), _mm_max_ps(_mm_min_ps(a2, b2), _mm_setzero_ps()));
  __m128 t1 = _mm_min_ps(_mm_min_ps(_mm_max_ps(a0, b0), _mm_max_ps(a1, b1)), _mm_min_ps(_mm_max_ps(a2, b2), _mm_set1_ps(best)));
  _mm_storeu_ps(t, t0);
  return _mm_movemask_ps(_mm_cmple_ps(t0, t1)) & static_cast<int>((1u << lanes) - 1);
}

template <typename Consider>
void RayIndex::Walk(const btVector3& from, const btVector3& dir, float& best, Consider&& consider) {
  if (dirty_) Rebuild();
  Ray r;
  for (int i = 0; i < 3; ++i) {
    r.from[i] = _mm_set1_ps(from[i]);
    r.inv[i] = _mm_set1_ps(dir[i] == 0 ? BT_LARGE_FLOAT : 1.0f / dir[i]);
  }
  alignas(16) float t[4];
  // Static colliders: children the ray enters go on the stack farthest first, so the nearest
  // is looked at next and the others are dropped if a hit before them turns up meanwhile.
  Entry* stack = stack_.data();
  size_t top = 0;
  if (!nodes_.empty()) stack[top++] = {0, 0};
  while (top) {
    Entry e = stack[--top];
    if (e.t > best) continue;
    if (e.ref & kLeaf) {
      uint32_t leaf = e.ref & ~kLeaf;
      int in = Enters(leaves_[leaf], leafCounts_[leaf], r, best, t);
      for (; in; in &= in - 1) {
        int k = __builtin_ctz(in);
        if (t[k] <= best) consider(leafItems_[leaf * 4 + k]);
      }
      continue;
    }
    const Node& n = nodes_[e.ref];
    int in = Enters(n.box, n.count, r, best, t);
    size_t base = top;
    for (; in; in &= in - 1) {
      int k = __builtin_ctz(in);
      Entry c{n.child[k], t[k]};
      size_t j = top++;  // insertion, farthest at the bottom of the new entries
      for (; j > base && stack[j - 1].t < c.t; --j) stack[j] = stack[j - 1];
      stack[j] = c;
    }
  }
  // Moving colliders.
  size_t left = movingItems_.size();
  for (size_t q = 0; left; ++q) {
    uint32_t lanes = static_cast<uint32_t>(std::min<size_t>(left, 4));
    left -= lanes;
    int in = Enters(moving_[q], lanes, r, best, t);
    for (; in; in &= in - 1) {
      int k = __builtin_ctz(in);
      if (t[k] <= best) consider(movingItems_[q * 4 + k]);
    }
  }
}

}  // namespace hb
