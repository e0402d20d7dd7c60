#pragma once
// A level volume that starts a scare: it runs its event list when this peer's own player walks
// in (a body tagged "Player" whose PlayerRay is active and enabled, which only the owning peer's
// copy is). Other peers' copies of that player pass through without effect; the scare reaches
// them by its RPC.
#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"

namespace hb {

class ScareTrigger : public Behaviour {
  HB_COMPONENT(ScareTrigger)
 public:
  EventList<> triggerEvent;

  /// Whether `other` belongs to this peer's own player.
  static bool IsLocalPlayer(const Collider& other);

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace hb
