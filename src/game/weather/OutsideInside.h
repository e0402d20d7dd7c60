#pragma once
// A trigger volume that runs its event list when the local player walks into it (the doorways
// between the building and the yard, and other level events). Remote copies of other players
// carry a disabled interaction component and are ignored, so each peer follows its own player.
#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"

namespace hb {

class OutsideInside : public Behaviour {
  HB_COMPONENT(OutsideInside)
 public:
  EventList<> triggerEvent;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace hb
