/*
 * Moves the sheets down by a shared offset that wraps at fallHeight, measured from the heights
 * recorded in Start.
 */
#include "game/weather/RainStreaks.h"

#include <cmath>

#include "engine/core/World.h"

namespace hb {

void RainStreaks::Start() {
  baseHeights_.clear();
  // A missing sheet still gets an entry, which keeps both lists matched by index.
  for (const Ref<GameObject>& s : sheets) baseHeights_.push_back(s ? s->transform().localPosition().y : 0);
}

void RainStreaks::Update() {
  if (fallHeight <= 0) return;
  // With height 8 and speed 11, an offset of 7.9 after 0.1 seconds becomes 9.0 and wraps to 1.0,
  // keeping the overshoot.
  offset_ = std::fmod(offset_ + fallSpeed * world().time().deltaTime, fallHeight);
  for (size_t i = 0; i < sheets.size() && i < baseHeights_.size(); ++i) {
    GameObject* s = sheets[i].get();
    if (!s) continue;
    Vec3 p = s->transform().localPosition();
    p.y = baseHeights_[i] - offset_;
    s->transform().SetLocalPosition(p);
  }
}

}  // namespace hb
