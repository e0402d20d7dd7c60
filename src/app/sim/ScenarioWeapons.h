#pragma once
// The runner's way for a bot to use a weapon: named operations that exist only in the runner's
// worlds. PressHit presses "hit" for one frame, as the player's attack button does (so the revolver
// fires or the axe swings by the game's own rules), and logs what the player held then; aim first
// with the bot order `look_at`. ArmLocalPlayer hands the local player a weapon and bullets as the
// pick-ups would, for a scenario that skips the walk to them.
#include <string>

#include "engine/core/Behaviour.h"

namespace hb::sim {

class ScenarioWeapons : public Behaviour {
  HB_COMPONENT(ScenarioWeapons)
 public:
  static void Declare(ComponentCalls& calls);
  void PressHit();
  /// `weapon` is "revolver" or "axe"; the player must hold none.
  void ArmLocalPlayer(const std::string& weapon, int bullets);
  /// Adds the hook to a world for the whole run (it outlives scene changes).
  static void Install(World& w);
};

}  // namespace hb::sim
