/*
 * Fixes an 800 x 500 render size on waking and derives the aspect from the screen when its size is
 * positive.
 */
#include "game/player/CameraQuality.h"

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace hb {

void CameraQuality::Awake() {
  cameras = GetComponent<Camera>();
  Vec2 screen = world().ui().screenSize;
  if (screen.x > 0 && screen.y > 0) aspect = screen.x / screen.y;
  renderWidth = 800;
  renderHeight = 500;
}

}  // namespace hb
