#pragma once
// How an enemy's attack reaches a player: on the victim's own peer, after a delay, as damage that
// peer announces on the victim's player object to every peer.
#include "engine/core/Routine.h"
#include "engine/core/Ref.h"

namespace hb {

class PlayerRay;

/// Waits `delay` s, then deals `damage` to the player of `ray`; with `onlyIfActive`, only if that
/// PlayerRay is still active and enabled.
Routine DelayedDamage(Ref<PlayerRay> ray, int damage, float delay, bool onlyIfActive);

/// The victim's peer announces `damage` on the victim's player object; every peer applies it.
/// `shot`: a player's weapon did it.
void DealDamage(PlayerRay& ray, int damage, bool shot = false);

}  // namespace hb
