#pragma once
// The team mode: a bot that, like a player who knows the level, takes on its own the next open
// objective (wake a downed team-mate, take a key and open its lock, gather the ritual items and
// place them, open the safe and the keypad, fight, reach the end) until the room is back in the
// garage. Four such bots share the work without talking: each picks from the open objectives by
// its place among the players' names.
#include <memory>

#include "app/sim/BotOrder.h"

namespace hb::sim {

std::unique_ptr<BotOrder> MakeTeam();

}  // namespace hb::sim
