/*
 * Splits a widget's screen rectangle into its parts, with y growing downwards, and shares one knob
 * size between drawing and pointer mapping, so a knob's centre lies at the x that maps back to its
 * fraction.
 */
#include "client/ui/WidgetGeometry.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace hb::client {

std::vector<ScreenRect> DropdownRows(const ScreenRect& box, int optionCount, Vec2 screen) {
  std::vector<ScreenRect> rows;
  float total = box.h * static_cast<float>(optionCount);
  // Upwards only if the list overruns the bottom and fits above: a box 30 high at y 500 with 4
  // options on a 600 high screen would end at 650, so its rows start at 380.
  bool below = box.y + box.h + total <= screen.y || box.y - total < 0;
  for (int i = 0; i < optionCount; ++i) {
    float y = below ? box.y + box.h * static_cast<float>(i + 1) : box.y - total + box.h * static_cast<float>(i);
    rows.push_back({box.x, y, box.w, box.h});
  }
  return rows;
}

namespace {
float KnobSize(const ScreenRect& s) { return std::min(s.h, s.w * 0.25f); }
}  // namespace

float SliderFractionAt(const ScreenRect& slider, float pointerX) {
  float k = KnobSize(slider);
  float travel = slider.w - k;
  if (travel <= 0) return 0;
  // Half a knob is taken off so the pointer marks its centre: 50 into a 100 by 20 slider gives (50
  // - 10) / 80 = 0.5.
  return Clamp01((pointerX - slider.x - k * 0.5f) / travel);
}

ScreenRect SliderTrack(const ScreenRect& s) {
  float h = std::max(2.0f, s.h * 0.3f);
  return {s.x, s.y + (s.h - h) * 0.5f, s.w, h};
}

ScreenRect SliderKnob(const ScreenRect& s, float fraction) {
  float k = KnobSize(s);
  return {s.x + (s.w - k) * Clamp01(fraction), s.y + (s.h - k) * 0.5f, k, k};
}

}  // namespace hb::client
