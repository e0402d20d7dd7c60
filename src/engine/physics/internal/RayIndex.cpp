/*
 * Keeps collider boxes in two forms that a ray can test four at a time. A moving collider owns a
 * lane in a flat run of quads, written as soon as it is added or moved. A static one only marks
 * the tree dirty, so the next walk pays for one Rebuild however many came or went. Rebuild reads
 * the broadphase boxes, Build and Split sort them into a binary tree, and Collapse with LeafOf
 * turns that into what Walk visits. Both lists share raySlot, so a slot counts only if the list
 * holds that very proxy there.
 */
#include "engine/physics/internal/RayIndex.h"

#include "engine/physics/internal/Proxies.h"

namespace hb {

namespace {

// A leaf becomes one Quad, so this must not exceed four: LeafOf would leave out the rest.
constexpr uint32_t kLeafSize = 4;
constexpr int kBins = 12;

struct Bounds {
  float lo[3] = {BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT};
  float hi[3] = {-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT};
  uint32_t count = 0;

  void Grow(const float* l, const float* h) {
    for (int i = 0; i < 3; ++i) {
      lo[i] = std::min(lo[i], l[i]);
      hi[i] = std::max(hi[i], h[i]);
    }
    ++count;
  }
  template <typename B>
  void Grow(const B& b) { Grow(b.lo, b.hi); }
  void Grow(const btVector3& p) { Grow(&p[0], &p[0]); }
  void Merge(const Bounds& o) {
    if (!o.count) return;
    Grow(o.lo, o.hi);
    // Grow has already counted one: 2 items merging 3 give 2 + 1 + 2 = 5.
    count += o.count - 1;
  }
  // Half the surface area, which is enough to compare costs: 1 by 2 by 3 gives 2 + 6 + 3 = 11.
  float Area() const {
    float d[3] = {hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]};
    return d[0] * d[1] + d[1] * d[2] + d[2] * d[0];
  }
  int LongestAxis() const {
    float d[3] = {hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]};
    return d[0] >= d[1] && d[0] >= d[2] ? 0 : (d[1] >= d[2] ? 1 : 2);
  }
};

template <typename B>
btVector3 Centre(const B& b) {
  return btVector3((b.lo[0] + b.hi[0]) * 0.5f, (b.lo[1] + b.hi[1]) * 0.5f, (b.lo[2] + b.hi[2]) * 0.5f);
}

// The collider must be in the broadphase, as its handle is used unchecked.
void BoxOf(const ColliderProxy& p, btVector3& lo, btVector3& hi) {
  const btBroadphaseProxy* h = p.object.getBroadphaseHandle();
  lo = h->m_aabbMin;
  hi = h->m_aabbMax;
}

}  // namespace

void RayIndex::Quad::Set(int lane, const btVector3& l, const btVector3& h) {
  for (int a = 0; a < 3; ++a) {
    lo[a][lane] = l[a];
    hi[a][lane] = h[a];
  }
}

void RayIndex::Add(ColliderProxy& p) {
  if (p.moving) {
    p.raySlot = movingItems_.size();
    movingItems_.push_back(&p);
    // A fifth item finds 1 * 4 < 5 and opens a second quad, which must exist before Moved writes
    // the lane.
    if (moving_.size() * 4 < movingItems_.size()) moving_.emplace_back();
    Moved(p);
  } else {
    p.raySlot = statics_.size();
    statics_.push_back(&p);
    dirty_ = true;
  }
}

void RayIndex::Moved(ColliderProxy& p) {
  size_t s = p.raySlot;
  if (s >= movingItems_.size() || movingItems_[s] != &p) return;
  btVector3 lo, hi;
  BoxOf(p, lo, hi);
  moving_[s / 4].Set(static_cast<int>(s % 4), lo, hi);
}

// Goes by the pointer in the slot rather than p.moving, so a flag changed since Add does no harm.
// The last entry fills the gap.
void RayIndex::Remove(ColliderProxy& p) {
  size_t s = p.raySlot;
  if (s < movingItems_.size() && movingItems_[s] == &p) {
    ColliderProxy* last = movingItems_.back();
    movingItems_[s] = last;
    last->raySlot = s;
    movingItems_.pop_back();
    // The entry that changed slots needs its box written into the new lane.
    if (last != &p) Moved(*last);
    // Going from 5 items to 4 gives 8 >= 8, so the emptied second quad goes.
    if (moving_.size() * 4 >= movingItems_.size() + 4) moving_.pop_back();
    return;
  }
  if (s >= statics_.size() || statics_[s] != &p) return;
  statics_[s] = statics_.back();
  statics_[s]->raySlot = s;
  statics_.pop_back();
  dirty_ = true;
}

void RayIndex::Rebuild() {
  dirty_ = false;
  nodes_.clear();
  leaves_.clear();
  leafCounts_.clear();
  leafItems_.clear();
  binary_.clear();
  boxes_.clear();
  // Build reorders this copy; statics_ keeps its order because raySlot points into it.
  items_ = statics_;
  for (ColliderProxy* p : items_) {
    btVector3 lo, hi;
    BoxOf(*p, lo, hi);
    boxes_.push_back({{lo.x(), lo.y(), lo.z()}, {hi.x(), hi.y(), hi.z()}});
  }
  if (items_.empty()) return;
  binary_.reserve(2 * items_.size());
  binary_.emplace_back();
  Build(0, 0, static_cast<uint32_t>(items_.size()));
  depth_ = 0;
  Collapse(0, 1);
  // Each node on the way down leaves at most three siblings behind.
  stack_.resize(3 * static_cast<size_t>(depth_) + 4);
}

// The binary node's subtree as a four-wide node: its children, with the largest inner ones
// replaced by their own children until there are four.
uint32_t RayIndex::Collapse(uint32_t binary, uint32_t depth) {
  depth_ = std::max(depth_, depth);
  uint32_t index = static_cast<uint32_t>(nodes_.size());
  nodes_.emplace_back();
  uint32_t kids[4];
  uint32_t n = 0;
  if (binary_[binary].count) {
    // Walk starts at node 0, so even a lone leaf needs a node above it.
    kids[n++] = binary;  // a tree of one leaf
  } else {
    kids[n++] = binary_[binary].first;
    kids[n++] = binary_[binary].first + 1;
  }
  while (n < 4) {
    int widest = -1;
    float area = -1;
    for (uint32_t k = 0; k < n; ++k) {
      const BinaryNode& b = binary_[kids[k]];
      if (b.count) continue;
      float d[3] = {b.hi[0] - b.lo[0], b.hi[1] - b.lo[1], b.hi[2] - b.lo[2]};
      float a = d[0] * d[1] + d[1] * d[2] + d[2] * d[0];
      if (a > area) {
        area = a;
        widest = static_cast<int>(k);
      }
    }
    if (widest < 0) break;
    uint32_t first = binary_[kids[widest]].first;
    kids[widest] = first;
    kids[n++] = first + 1;
  }
  for (uint32_t k = 0; k < n; ++k) {
    const BinaryNode& b = binary_[kids[k]];
    nodes_[index].box.Set(static_cast<int>(k), btVector3(b.lo[0], b.lo[1], b.lo[2]), btVector3(b.hi[0], b.hi[1], b.hi[2]));
    // The recursion can reallocate nodes_, so the node is looked up again by index afterwards.
    uint32_t ref = b.count ? kLeaf | LeafOf(b) : Collapse(kids[k], depth + 1);
    nodes_[index].child[k] = ref;
  }
  nodes_[index].count = n;
  return index;
}

uint32_t RayIndex::LeafOf(const BinaryNode& b) {
  uint32_t leaf = static_cast<uint32_t>(leaves_.size());
  leaves_.emplace_back();
  leafCounts_.push_back(b.count);
  for (uint32_t k = 0; k < 4; ++k) {
    ColliderProxy* item = nullptr;
    if (k < b.count) {
      const Box& box = boxes_[b.first + k];
      leaves_.back().Set(static_cast<int>(k), btVector3(box.lo[0], box.lo[1], box.lo[2]),
                         btVector3(box.hi[0], box.hi[1], box.hi[2]));
      item = items_[b.first + k];
    }
    // Null padding keeps item k of a leaf at leaf * 4 + k.
    leafItems_.push_back(item);
  }
  return leaf;
}

// Binned surface-area split: each inner node divides its items where the expected cost of
// testing the two halves is lowest.
void RayIndex::Build(uint32_t node, uint32_t begin, uint32_t end) {
  Bounds all, centres;
  for (uint32_t i = begin; i < end; ++i) {
    all.Grow(boxes_[i]);
    centres.Grow(Centre(boxes_[i]));
  }
  std::copy(all.lo, all.lo + 3, binary_[node].lo);
  std::copy(all.hi, all.hi + 3, binary_[node].hi);
  uint32_t n = end - begin;
  int axis = centres.LongestAxis();
  float origin = centres.lo[axis], extent = centres.hi[axis] - origin;
  auto leaf = [&] {
    binary_[node].first = begin;
    binary_[node].count = n;
  };
  if (n <= kLeafSize) return leaf();

  uint32_t split = begin + n / 2;  // items that cannot be told apart: halve them as they are
  auto binOf = [&](const Box& b) {
    float c = (b.lo[axis] + b.hi[axis]) * 0.5f;
    // The farthest centre computes to bin 12 and is clamped to 11.
    return std::min(kBins - 1, static_cast<int>((c - origin) / extent * kBins));
  };
  // Also keeps binOf from dividing by zero.
  if (extent < 1e-6f) return Split(node, begin, split, end);
  Bounds bins[kBins];
  for (uint32_t i = begin; i < end; ++i) bins[binOf(boxes_[i])].Grow(boxes_[i]);
  float bestCost = BT_LARGE_FLOAT;
  int bestSplit = -1;
  for (int s = 1; s < kBins; ++s) {
    Bounds l, r;
    for (int k = 0; k < kBins; ++k) (k < s ? l : r).Merge(bins[k]);
    // An empty half would leave the other as large as before, and the recursion would not end.
    if (!l.count || !r.count) continue;
    float cost = l.Area() * l.count + r.Area() * r.count;
    if (cost < bestCost) {
      bestCost = cost;
      bestSplit = s;
    }
  }
  // Reached when no cost is below BT_LARGE_FLOAT, as with enormous boxes.
  if (bestSplit < 0) return Split(node, begin, split, end);
  // Partition boxes and their proxies together.
  split = begin;
  for (uint32_t i = begin; i < end; ++i)
    if (binOf(boxes_[i]) < bestSplit) {
      std::swap(boxes_[i], boxes_[split]);
      std::swap(items_[i], items_[split]);
      ++split;
    }
  Split(node, begin, split, end);
}

void RayIndex::Split(uint32_t node, uint32_t begin, uint32_t split, uint32_t end) {
  // Both children are appended before either is built, so they stay adjacent and Collapse can use
  // first + 1.
  uint32_t children = static_cast<uint32_t>(binary_.size());
  binary_.emplace_back();
  binary_.emplace_back();
  binary_[node].first = children;
  binary_[node].count = 0;
  Build(children, begin, split);
  Build(children + 1, split, end);
}

}  // namespace hb
