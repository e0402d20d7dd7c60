#pragma once
// The scenario runner's way to hurt a player: a named operation that exists only in the runner's
// worlds (nothing in the game's screens or its command line reaches it). It deals the damage as
// an enemy or a team-mate's weapon would, through the local player's own damage call.
#include "engine/core/Behaviour.h"

namespace hb::sim {

class ScenarioDamage : public Behaviour {
  HB_COMPONENT(ScenarioDamage)
 public:
  static void Declare(ComponentCalls& calls);
  /// The peer's own player takes `amount`; `shot` as from a player's weapon.
  void DamageLocalPlayer(int amount, bool shot);
  /// Adds the hook to a world for the whole run (it outlives scene changes).
  static void Install(World& w);
};

}  // namespace hb::sim
