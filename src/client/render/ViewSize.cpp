/*
 * Derives the offscreen view's width from the window's aspect at a fixed height.
 */
#include "client/render/ViewSize.h"

#include <algorithm>
#include <cmath>

namespace hb::client {

ViewSize ViewSizeFor(int windowWidth, int windowHeight) {
  // An empty window gets the struct's default size, which also avoids dividing by zero.
  if (windowWidth <= 0 || windowHeight <= 0) return {};
  double aspect = std::clamp(static_cast<double>(windowWidth) / windowHeight, 0.25, 4.0);
  int width = std::max(1, static_cast<int>(std::lround(kViewHeight * aspect)));
  return {width, kViewHeight};
}

}  // namespace hb::client
