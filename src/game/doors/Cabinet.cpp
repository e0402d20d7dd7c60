/*
 * Tells a player's ray, while it is inside the trigger, whether it counts as hidden. A barrel goes
 * by the crouch and shuts its colliders, a cabinet by its two doors; leaving clears the state.
 */
#include "game/doors/Cabinet.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/interaction/PlayerRay.h"
#include "game/player/FirstPersonController.h"

namespace hb {

bool Cabinet::Crouched(const PlayerRay& ray) {
  FirstPersonController* body = ray.fpsCharacter.get();
  Animator* tps = body ? body->tpsAnim.get() : nullptr;
  return tps && tps->GetBool("crouch");
}

bool Cabinet::DoorOpen(const Ref<Animator>& door) const { return door && door->GetBool("open"); }

void Cabinet::OnTriggerStay(Collider& other) {
  PlayerRay* ray = other.gameObject().GetComponent<PlayerRay>();
  if (!ray) return;
  if (isBarrel) {
    bool crouched = Crouched(*ray);
    ray->ChangePlayerHideSituation(crouched);
    // The front collider stands for all, since SetBarrelClosed switches them together; once it is
    // active, later steps skip the loop.
    if (crouched && !barrelColliders.empty() && barrelColliders.front() && !barrelColliders.front()->activeSelf())
      SetBarrelClosed(true);
    return;
  }
  // DoorOpen is false for a door that is not set, so a cabinet with one door hides the player when
  // that door is shut.
  ray->ChangePlayerHideSituation(!DoorOpen(doorOne) && !DoorOpen(doorTwo));
}

void Cabinet::OnTriggerExit(Collider& other) {
  if (PlayerRay* ray = other.gameObject().GetComponent<PlayerRay>()) ray->ChangePlayerHideSituation(false);
  if (isBarrel) SetBarrelClosed(false);
}

void Cabinet::SetBarrelClosed(bool closed) {
  for (const Ref<GameObject>& g : barrelColliders)
    if (g) g->SetActive(closed);
}

}  // namespace hb
