#pragma once
// What the interaction ray does at the pick-ups that feed the fight: the revolver and the axe
// lying in a level, bullet boxes and bandages.
#include <vector>

#include "game/interaction/ObjectKinds.h"

namespace hb {

/// The rows "revolver", "axe", "bullet" and "bandage".
std::vector<ObjectKind> WeaponObjectKinds();

}  // namespace hb
