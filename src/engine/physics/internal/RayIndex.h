#pragma once
// What rays walk: a compact bounding-volume hierarchy over the static colliders (rebuilt the next
// time a ray needs it after statics came or went) and a dynamic tree over the moving ones. Both
// are walked nearer boxes first and stop looking past the nearest hit found so far.
#include <btBulletCollisionCommon.h>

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
  // 32 bytes: two sibling nodes share a cache line.
  struct alignas(32) Node {
    float lo[3], hi[3];
    uint32_t first = 0;  // inner: index of the first of its two adjacent children; leaf: first item
    uint32_t count = 0;  // items in a leaf, 0 for an inner node
  };
  struct Box {
    float lo[3], hi[3];
  };
  struct Entry {
    const void* node;
    float t;  // where the ray enters its box
  };

  void Rebuild();
  void Build(uint32_t node, uint32_t begin, uint32_t end);
  static bool Enters(const float* lo, const float* hi, const btVector3& from, const btVector3& inv, float best, float& t);

  btDbvt moving_;
  std::vector<ColliderProxy*> statics_;
  bool dirty_ = false;
  std::vector<Node> nodes_;
  std::vector<Box> boxes_;  // the static items' boxes, in the order the leaves use
  std::vector<ColliderProxy*> items_;
  std::vector<Entry> stack_;
};

// Slab test without early exits: ray traversal is bound by mispredicted branches, not arithmetic.
inline bool RayIndex::Enters(const float* lo, const float* hi, const btVector3& from, const btVector3& inv, float best,
                             float& t) {
  float a0 = (lo[0] - from[0]) * inv[0], b0 = (hi[0] - from[0]) * inv[0];
  float a1 = (lo[1] - from[1]) * inv[1], b1 = (hi[1] - from[1]) * inv[1];
  float a2 = (lo[2] - from[2]) * inv[2], b2 = (hi[2] - from[2]) * inv[2];
  float t0 = std::max(std::max(std::min(a0, b0), std::min(a1, b1)), std::max(std::min(a2, b2), 0.0f));
  float t1 = std::min(std::min(std::max(a0, b0), std::max(a1, b1)), std::min(std::max(a2, b2), best));
  t = t0;
  return t0 <= t1;
}

template <typename Consider>
void RayIndex::Walk(const btVector3& from, const btVector3& dir, float& best, Consider&& consider) {
  if (dirty_) Rebuild();
  btVector3 inv;
  for (int i = 0; i < 3; ++i) inv[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1.0f / dir[i];
  float t;
  // Static colliders: descend into the nearer child at once, keep the farther one for later.
  stack_.clear();
  const Node* n = nodes_.empty() || !Enters(nodes_[0].lo, nodes_[0].hi, from, inv, best, t) ? nullptr : &nodes_[0];
  while (n || !stack_.empty()) {
    if (!n) {
      Entry e = stack_.back();
      stack_.pop_back();
      if (e.t > best) continue;
      n = static_cast<const Node*>(e.node);
    }
    if (n->count) {
      for (uint32_t i = n->first; i < n->first + n->count; ++i)
        if (Enters(boxes_[i].lo, boxes_[i].hi, from, inv, best, t)) consider(items_[i]);
      n = nullptr;
      continue;
    }
    const Node* a = &nodes_[n->first];
    const Node* b = a + 1;
    float ta, tb;
    bool inA = Enters(a->lo, a->hi, from, inv, best, ta), inB = Enters(b->lo, b->hi, from, inv, best, tb);
    if (inA && inB) {
      if (tb < ta) {
        std::swap(a, b);
        std::swap(ta, tb);
      }
      stack_.push_back({b, tb});
      n = a;
    } else {
      n = inA ? a : (inB ? b : nullptr);
    }
  }
  // Moving colliders, in Bullet's dynamic tree.
  if (!moving_.m_root || !Enters(moving_.m_root->volume.Mins(), moving_.m_root->volume.Maxs(), from, inv, best, t))
    return;
  stack_.push_back({moving_.m_root, t});
  while (!stack_.empty()) {
    Entry e = stack_.back();
    stack_.pop_back();
    if (e.t > best) continue;
    auto* m = static_cast<const btDbvtNode*>(e.node);
    if (m->isleaf()) {
      consider(static_cast<ColliderProxy*>(m->data));
      continue;
    }
    for (const btDbvtNode* c : m->childs)
      if (Enters(c->volume.Mins(), c->volume.Maxs(), from, inv, best, t)) stack_.push_back({c, t});
  }
}

}  // namespace hb
