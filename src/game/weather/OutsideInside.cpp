#include "game/weather/OutsideInside.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/interaction/PlayerRay.h"

namespace hb {

void OutsideInside::OnTriggerEnter(Collider& other) {
  GameObject& body = other.gameObject();
  if (!body.CompareTag("Player")) return;
  auto* ray = body.GetComponent<PlayerRay>();
  if (ray && ray->isActiveAndEnabled()) triggerEvent.Invoke();
}

}  // namespace hb
