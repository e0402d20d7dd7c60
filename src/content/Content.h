#pragma once
// Everything a peer's world needs to play: its scenes by index and name, and its templates.
#include "engine/core/World.h"

namespace hb::content {

/// Registers the scenes (0 main menu, 1 "Garage", 2 "SchoolSun", 3 the test scene) and the
/// templates with a world. Call once per world, before loading scene 0.
void RegisterContent(World& w);

}  // namespace hb::content
