/*
 * Moves both panels towards mirrored goals each frame, at a speed independent of frame rate.
 */
#include "game/scares/SlidingDoor.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace hb {

namespace {
void Slide(GameObject* panel, float side, float target, float step) {
  if (!panel) return;
  Vec3 p = panel->transform().localPosition();
  const float goal = side * target;
  // The clamp stops a panel exactly on its goal: with goal -0.9 and step 0.02, -0.25 moves to
  // -0.27 and -0.89 lands on -0.9.
  p.x = p.x < goal ? std::min(goal, p.x + step) : std::max(goal, p.x - step);
  panel->transform().SetLocalPosition(p);
}
}  // namespace

void SlidingDoor::Update() {
  const Animator* a = anim.get();
  if (!a) return;
  const float target = a->GetBool("open") ? openOffset : shutOffset;
  const float step = kSpeed * world().time().deltaTime;
  Slide(leftPanel.get(), -1, target, step);
  Slide(rightPanel.get(), 1, target, step);
}

}  // namespace hb
