#pragma once
// What the interaction ray does at the school computer: the monitor seats the player, the case
// powers the computer on, the drive opens, closes and takes the format CD.
#include <vector>

#include "game/interaction/ObjectKinds.h"

namespace hb {

std::vector<ObjectKind> ComputerObjectKinds();

}  // namespace hb
