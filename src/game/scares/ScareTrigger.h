#pragma once
// A level volume that starts a scare: it runs its event list when this peer's own player walks
// in. Other peers' copies of that player pass through without effect; the scare reaches them by
// its RPC.
#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"

namespace hb {

class ScareTrigger : public Behaviour {
  HB_COMPONENT(ScareTrigger)
 public:
  EventList<> triggerEvent;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace hb
