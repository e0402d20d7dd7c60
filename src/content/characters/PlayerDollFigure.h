#pragma once
// The small porcelain doll a player becomes after a second death: built under the player object,
// inactive until the doll form, with its own animation controller that the movement then drives.
#include "engine/core/World.h"

namespace hb::content {

/// The doll body "myDolls" under `parent`, inactive.
GameObject* BuildPlayerDoll(World& w, Transform* parent);

}  // namespace hb::content
