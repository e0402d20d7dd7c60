#pragma once
// The interaction ray's rows for the school level's keys, locks, ritual items, altar and CD; the
// level director adds them to its world's table when the level loads.
#include <vector>

#include "game/interaction/ObjectKinds.h"

namespace hb {

std::vector<ObjectKind> LevelObjectKinds();

}  // namespace hb
