#pragma once
// The local player's hub for interaction, items and survival. For now it carries the player state
// that movement and the camera obey; the interaction ray and the rest arrive with their behaviours.
#include "engine/core/Behaviour.h"
#include "net/NetworkCalls.h"

namespace hb {

class PlayerRay : public Behaviour {
  HB_COMPONENT(PlayerRay)
 public:
  /// The local player may not move or look, and the interaction ray is off.
  bool freeze = false;
  /// Down (health reached 0) or in doll form.
  bool die = false;
  /// Woken once already: the next death is final.
  bool realdie = false;
  /// Hidden in a cabinet or barrel.
  bool hide = false;
  /// Carried off by the clown or locked in the cage.
  bool jail = false;
  /// Hit points from 0 to 100; 100 is full.
  float health = 100;

  /// The garage radio: 0.3 when `_off` is true, silent otherwise.
  void ChangeGarageRadio(bool _off);
  /// Every peer shows its loading panel and loads the school level.
  void StartSchoolOperationRPC();
  /// The laptop's start button: announces the move to the school to every peer.
  void StartSchoolOperation();

  static void Declare(net::NetworkCalls& calls);
};

}  // namespace hb
