#pragma once
// Size of the offscreen 3D view: 500 lines high, as wide as the window's aspect asks, so the
// picture is scaled to the window without being squeezed.

namespace hb::client {

inline constexpr int kViewHeight = 500;

struct ViewSize {
  int width = 800, height = kViewHeight;
};

/// 800 x 500 for a 16:10 window, 889 x 500 for 16:9, 500 x 500 for a square one; never below
/// 1 pixel and at most 4 times as wide as high.
ViewSize ViewSizeFor(int windowWidth, int windowHeight);

}  // namespace hb::client
