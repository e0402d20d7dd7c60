#pragma once
// The garage hub's geometry and the named objects its managers use.
#include <vector>

#include "engine/core/World.h"

namespace hb::content {

struct GarageObjects {
  GameObject* radio = nullptr;
  GameObject* hardcoreSwitch = nullptr;
  GameObject* hardcoreIcon = nullptr;
  GameObject* laptop = nullptr;
  GameObject* laptopScreen = nullptr;
  GameObject* laptopSitPosition = nullptr;
  GameObject* laptopCamera = nullptr;
  GameObject* note = nullptr;
  GameObject* computerExitInfo = nullptr;
  std::vector<Vec3> spawnPoints;
};

/// Builds the dim garage: shell, car, workbench, shelves and clutter, lamps, the radio, the
/// hardcore switch and its mark, the laptop desk and screen, the exit hint and spawn points.
GarageObjects BuildGarageLayout(World& w);

}  // namespace hb::content
