/*
 * Invokes the event list when the entering collider belongs to the local player.
 */
#include "game/weather/OutsideInside.h"

#include "game/interaction/OwnPlayer.h"

namespace hb {

void OutsideInside::OnTriggerEnter(Collider& other) {
  if (OwnPlayerOf(other)) triggerEvent.Invoke();
}

}  // namespace hb
