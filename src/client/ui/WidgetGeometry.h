#pragma once
// Where the parts of the composite widgets lie on screen; shared by drawing and pointer handling.
#include <vector>

#include "engine/ui/RectTransform.h"

namespace hb::client {

/// The rows of an expanded drop-down list: below the box, or above it when they do not fit.
std::vector<ScreenRect> DropdownRows(const ScreenRect& box, int optionCount, Vec2 screen);
/// The slider's fraction (0 to 1) under a pointer x; the knob's centre travels inside the track.
float SliderFractionAt(const ScreenRect& slider, float pointerX);
/// The track and knob of a slider at a fraction.
ScreenRect SliderTrack(const ScreenRect& slider);
ScreenRect SliderKnob(const ScreenRect& slider, float fraction);

}  // namespace hb::client
