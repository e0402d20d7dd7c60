#include "game/scares/ScareTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/interaction/PlayerRay.h"

namespace hb {

bool ScareTrigger::IsLocalPlayer(const Collider& other) {
  const GameObject* body = &other.gameObject();
  if (const Rigidbody* rb = other.attachedRigidbody()) body = &rb->gameObject();
  if (body->tag() != "Player") return false;
  const PlayerRay* ray = body->GetComponent<PlayerRay>();
  return ray && ray->enabled() && ray->gameObject().activeInHierarchy();
}

void ScareTrigger::OnTriggerEnter(Collider& other) {
  if (IsLocalPlayer(other)) triggerEvent.Invoke();
}

}  // namespace hb
