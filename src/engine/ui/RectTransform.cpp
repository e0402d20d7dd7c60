/*
 * Sets a widget's anchors, offset and size together for two common layouts; the pivot is left
 * untouched.
 */
#include "engine/ui/RectTransform.h"

namespace hb {

void RectTransform::Stretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {};
  sizeDelta = {-2 * inset, -2 * inset};
}

void RectTransform::Place(Vec2 anchor, Vec2 pos, Vec2 size) {
  anchorMin = anchorMax = anchor;
  anchoredPosition = pos;
  sizeDelta = size;
}

}  // namespace hb
