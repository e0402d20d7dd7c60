/*
 * Shuts and locks an open cage door when an idle clown's collider enters the volume.
 */
#include "game/cage/CageTrigger.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/enemies/BallgagClown.h"
#include "game/interaction/Door.h"

namespace hb {

void CageTrigger::OnTriggerEnter(Collider& other) {
  BallgagClown* clown = other.gameObject().GetComponentInParent<BallgagClown>();
  Door* door = cageDoor.get();
  Animator* anim = door ? door->anim.get() : nullptr;
  // A missing door leaves anim null too, so this test also guards the door access below.
  if (!clown || clown->myEnum != BallgagClownEnums::Idle || !anim || !anim->GetBool("open")) return;
  anim->SetBool("open", false);
  door->doorLocked = true;
  if (GameObject* lock = doorLocked.get()) lock->SetActive(true);
}

}  // namespace hb
