#pragma once
// The local poses of a transform and of each of its ancestors, as last read. While every one of
// them is bit for bit the same, under the same parents, the world pose composed from them is the
// same too: checking that costs loads and compares, where composing it again costs a quaternion
// product and a normalisation per level.
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Transform.h"

namespace hb {

// Non-zero when the two values differ in any bit; no branches, so a run of checks of which
// almost all come out equal costs loads and little else.
template <typename T>
uint32_t BitDifference(const T& a, const T& b) {
  static_assert(sizeof(T) % 4 == 0);
  uint32_t x[sizeof(T) / 4], y[sizeof(T) / 4], d = 0;
  std::memcpy(x, &a, sizeof x);
  std::memcpy(y, &b, sizeof y);
  for (size_t i = 0; i < sizeof(T) / 4; ++i) d |= x[i] ^ y[i];
  return d;
}

class PoseChain {
 public:
  void Record(const Transform& t) {
    links_.clear();
    for (const Transform* x = &t; x; x = x->parent())
      links_.push_back({x, x->localPosition(), x->localRotation(), x->localScale()});
  }
  /// Nothing recorded: the chain is never the same.
  void Forget() { links_.clear(); }
  bool Same(const Transform& t) const {
    size_t i = 0;
    for (const Transform* x = &t; x; x = x->parent(), ++i) {
      if (i == links_.size()) return false;
      const Link& l = links_[i];
      Vec3 pos = x->localPosition(), scale = x->localScale();
      Quat rot = x->localRotation();
      if (l.transform != x || (BitDifference(pos, l.pos) | BitDifference(rot, l.rot) | BitDifference(scale, l.scale)))
        return false;
    }
    return i == links_.size() && i > 0;
  }

 private:
  struct Link {
    const Transform* transform;
    Vec3 pos;
    Quat rot;
    Vec3 scale;
  };
  std::vector<Link> links_;
};

}  // namespace hb
