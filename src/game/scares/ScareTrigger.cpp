/*
 * Invokes triggerEvent on each entry that OwnPlayerOf accepts, without limiting repeats.
 */
#include "game/scares/ScareTrigger.h"

#include "game/interaction/OwnPlayer.h"

namespace hb {

void ScareTrigger::OnTriggerEnter(Collider& other) {
  if (OwnPlayerOf(other)) triggerEvent.Invoke();
}

}  // namespace hb
