#pragma once
// The volume at the cage door: the roaming clown walking out through it shuts the open door behind
// it and locks it.
#include "engine/core/Behaviour.h"

namespace hb {

class Door;

class CageTrigger : public Behaviour {
  HB_COMPONENT(CageTrigger)
 public:
  Ref<Door> cageDoor;
  /// The visible lock, shown once the door is locked.
  Ref<GameObject> doorLocked;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace hb
