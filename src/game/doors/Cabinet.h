#pragma once
// A hiding place: a cabinet whose two doors must both be shut, or a barrel the player crouches in
// (its colliders close around a hidden player). Its trigger volume checks every player inside on
// every physics step, on every peer; the player's component announces only changes.
#include <vector>

#include "engine/core/Behaviour.h"

namespace hb {

class Animator;
class Collider;
class PlayerRay;

class Cabinet : public Behaviour {
  HB_COMPONENT(Cabinet)
 public:
  bool isBarrel = false;
  Ref<Animator> doorOne, doorTwo;
  std::vector<Ref<GameObject>> barrelColliders;

  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  /// Whether the player whose ray this is counts as crouched (its body's animation says so on
  /// every peer).
  static bool Crouched(const PlayerRay& ray);

 private:
  void SetBarrelClosed(bool closed);
  bool DoorOpen(const Ref<Animator>& door) const;
};

}  // namespace hb
