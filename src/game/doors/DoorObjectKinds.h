#pragma once
// The interaction ray's rows for doors, cabinet doors, the safe's door and buttons, and the lab
// keypad; the door manager adds them to its world's table when the level loads.
#include <vector>

#include "game/interaction/ObjectKinds.h"

namespace hb {

std::vector<ObjectKind> DoorObjectKinds();

}  // namespace hb
