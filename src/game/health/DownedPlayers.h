#pragma once
// Who is down among the players of a level, and this peer's own player.
#include "engine/core/World.h"

namespace hb {

class PlayerRay;

/// The game is over when every tracked player (the first six of the level) is downed or a doll.
/// Only a level has a game over: in the garage a downed player just waits.
bool AllPlayerDie(World& w);
/// This peer's own player, or null.
PlayerRay* OwnPlayerRay(World& w);

}  // namespace hb
