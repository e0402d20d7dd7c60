/*
 * Maps a collider to this peer's own player: it starts from the attached rigid body's object when
 * there is one, searches upwards for a PlayerRay, and rejects one that is not tagged "Player" or
 * not active and enabled.
 */
#include "game/interaction/OwnPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/interaction/PlayerRay.h"

namespace hb {

PlayerRay* OwnPlayerOf(Collider& other) {
  GameObject* body = &other.gameObject();
  if (Rigidbody* rb = other.attachedRigidbody()) body = &rb->gameObject();
  PlayerRay* ray = body->GetComponentInParent<PlayerRay>();
  if (!ray || !ray->gameObject().CompareTag("Player")) return nullptr;
  return ray->isActiveAndEnabled() ? ray : nullptr;
}

}  // namespace hb
