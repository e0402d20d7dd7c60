#pragma once
// Layout of an interface widget inside its parent's rectangle: anchors, pivot, offset and size,
// measured in canvas units (the canvas's reference resolution), y pointing up.
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace hb {

/// A rectangle on screen in pixels, top-left origin, y pointing down.
struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

class RectTransform : public Component {
  HB_COMPONENT(RectTransform)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  /// Fills the parent, inset by `inset` canvas units on every side.
  void Stretch(float inset = 0);
  /// Centred at `pos` (relative to the parent's anchor point) with a fixed size.
  void Place(Vec2 anchor, Vec2 pos, Vec2 size);
};

}  // namespace hb
