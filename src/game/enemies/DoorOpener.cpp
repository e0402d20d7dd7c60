/*
 * Opens the door an enemy's eye ray hits, then disarms itself until a timed re-arm. The timers run
 * on the enemy passed to Run but write to this struct, so it must outlive them.
 */
#include "game/enemies/DoorOpener.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "game/interaction/Door.h"

namespace hb {

namespace {
constexpr float kRearmSeconds = 1.0f;
}

// Disarmed, no door would open whatever the ray met: no cast.
void DoorOpener::Run(Behaviour& enemy, const Transform& eye, float rayLength) {
  if (!youcanopendoor) return;
  RaycastHit hit;
  if (!Physics::Raycast(eye.position(), eye.forward(), hit, rayLength)) return;
  GameObject* struck = hit.gameObject();
  Door* door = struck ? struck->GetComponentInParent<Door>() : nullptr;
  Animator* anim = door ? door->anim.get() : nullptr;
  if (!anim || anim->GetBool("open") || door->doorLocked || !youcanopendoor) return;
  youcanopendoor = false;
  anim->SetBool("open", true);
  // With closeAfter at 3, the opener re-arms 1 s after opening this door and shuts it after 4 s.
  if (closeAfter > 0) enemy.StartRoutine(ReArmThenClose(anim));
  else enemy.Invoke("YouCanOpenDoorNow", kRearmSeconds, [this] { YouCanOpenDoorNow(); });
}

// The routine holds its own door, so a second one opened meanwhile does not change which is shut.
Routine DoorOpener::ReArmThenClose(Ref<Animator> door) {
  co_await Wait(kRearmSeconds);
  YouCanOpenDoorNow();
  co_await Wait(closeAfter);
  if (Animator* a = door.get()) a->SetBool("open", false);
}

}  // namespace hb
