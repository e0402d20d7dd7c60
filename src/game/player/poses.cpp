/*
 * Draws a pose number from 1 to 11 and passes it to the object's Animator.
 */
#include "game/player/poses.h"

#include "engine/animation/Animator.h"
#include "engine/core/World.h"

namespace hb {

void poses::OnEnable() {
  pose = world().random().Range(1, 12);  // 1 to 11
  if (Animator* a = GetComponent<Animator>()) a->SetInteger("pose", pose);
}

}  // namespace hb
