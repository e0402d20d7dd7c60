#include "engine/physics/internal/RayIndex.h"

#include "engine/physics/internal/Proxies.h"

namespace hb {

namespace {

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
    count += o.count - 1;
  }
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

void BoxOf(const ColliderProxy& p, btVector3& lo, btVector3& hi) {
  const btBroadphaseProxy* h = p.object.getBroadphaseHandle();
  lo = h->m_aabbMin;
  hi = h->m_aabbMax;
}

}  // namespace

void RayIndex::Add(ColliderProxy& p) {
  if (p.moving) {
    btVector3 lo, hi;
    BoxOf(p, lo, hi);
    p.rayLeaf = moving_.insert(btDbvtVolume::FromMM(lo, hi), &p);
  } else {
    p.staticSlot = statics_.size();
    statics_.push_back(&p);
    dirty_ = true;
  }
}

void RayIndex::Moved(ColliderProxy& p) {
  if (!p.rayLeaf) return;
  btVector3 lo, hi;
  BoxOf(p, lo, hi);
  btDbvtVolume v = btDbvtVolume::FromMM(lo, hi);
  moving_.update(p.rayLeaf, v);
}

void RayIndex::Remove(ColliderProxy& p) {
  if (p.rayLeaf) {
    moving_.remove(p.rayLeaf);
    p.rayLeaf = nullptr;
    return;
  }
  if (p.staticSlot >= statics_.size() || statics_[p.staticSlot] != &p) return;
  statics_[p.staticSlot] = statics_.back();
  statics_[p.staticSlot]->staticSlot = p.staticSlot;
  statics_.pop_back();
  dirty_ = true;
}

void RayIndex::Rebuild() {
  dirty_ = false;
  nodes_.clear();
  boxes_.clear();
  items_ = statics_;
  for (ColliderProxy* p : items_) {
    btVector3 lo, hi;
    BoxOf(*p, lo, hi);
    boxes_.push_back({{lo.x(), lo.y(), lo.z()}, {hi.x(), hi.y(), hi.z()}});
  }
  if (items_.empty()) return;
  nodes_.reserve(2 * items_.size());
  nodes_.emplace_back();
  Build(0, 0, static_cast<uint32_t>(items_.size()));
}

// Binned surface-area split: each inner node divides its items where the expected cost of
// testing the two halves is lowest.
void RayIndex::Build(uint32_t node, uint32_t begin, uint32_t end) {
  Bounds all, centres;
  for (uint32_t i = begin; i < end; ++i) {
    all.Grow(boxes_[i]);
    centres.Grow(Centre(boxes_[i]));
  }
  std::copy(all.lo, all.lo + 3, nodes_[node].lo);
  std::copy(all.hi, all.hi + 3, nodes_[node].hi);
  uint32_t n = end - begin;
  int axis = centres.LongestAxis();
  float origin = centres.lo[axis], extent = centres.hi[axis] - origin;
  auto leaf = [&] {
    nodes_[node].first = begin;
    nodes_[node].count = n;
  };
  if (n <= kLeafSize || extent < 1e-6f) return leaf();

  auto binOf = [&](const Box& b) {
    float c = (b.lo[axis] + b.hi[axis]) * 0.5f;
    return std::min(kBins - 1, static_cast<int>((c - origin) / extent * kBins));
  };
  Bounds bins[kBins];
  for (uint32_t i = begin; i < end; ++i) bins[binOf(boxes_[i])].Grow(boxes_[i]);
  float bestCost = BT_LARGE_FLOAT;
  int bestSplit = -1;
  for (int s = 1; s < kBins; ++s) {
    Bounds l, r;
    for (int k = 0; k < kBins; ++k) (k < s ? l : r).Merge(bins[k]);
    if (!l.count || !r.count) continue;
    float cost = l.Area() * l.count + r.Area() * r.count;
    if (cost < bestCost) {
      bestCost = cost;
      bestSplit = s;
    }
  }
  if (bestSplit < 0) return leaf();
  // Partition boxes and their proxies together.
  uint32_t split = begin;
  for (uint32_t i = begin; i < end; ++i)
    if (binOf(boxes_[i]) < bestSplit) {
      std::swap(boxes_[i], boxes_[split]);
      std::swap(items_[i], items_[split]);
      ++split;
    }
  uint32_t children = static_cast<uint32_t>(nodes_.size());
  nodes_.emplace_back();
  nodes_.emplace_back();
  nodes_[node].first = children;
  nodes_[node].count = 0;
  Build(children, begin, split);
  Build(children + 1, split, end);
}

}  // namespace hb
