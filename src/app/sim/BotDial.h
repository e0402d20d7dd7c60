#pragma once
// A bot's hand on the cage lock's dial: it presses "jailclick" as the marker enters the zone and
// holds it until the zone has moved on, so it never misses.
#include "engine/core/World.h"

namespace hb::sim {

/// One frame of play on the shown dial; false when no dial is shown (the panel has closed).
bool PlayDial(World& w);

}  // namespace hb::sim
