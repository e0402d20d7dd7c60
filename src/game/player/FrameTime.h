#pragma once
// The current world's frame time, for the plain objects of the player rig (head bob, zoom, sway)
// that are driven by a component but hold no world of their own.
#include "engine/core/World.h"

namespace hb {

inline float FrameTime() {
  World* w = World::Current();
  return w ? w->time().deltaTime : 0.0f;
}

}  // namespace hb
