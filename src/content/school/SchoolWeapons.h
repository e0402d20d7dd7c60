#pragma once
// The managers of the school's pick-ups (weapons, bullet boxes, bandages), with the pick-ups
// numbered as the level placed them.
#include "engine/core/World.h"

namespace hb::content {

void PlacePickupManagers(World& w);

}  // namespace hb::content
