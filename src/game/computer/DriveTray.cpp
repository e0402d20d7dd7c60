/*
 * Slides the tray at constant speed towards the position its animation bool asks for, measured
 * from where it stood at Start.
 */
#include "game/computer/DriveTray.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"

namespace hb {

void DriveTray::Start() { closed_ = transform().localPosition(); }

void DriveTray::Update() {
  const float target = tray && tray->GetBool("open") ? travel : 0.0f;
  Vec3 p = transform().localPosition();
  const float now = p.z - closed_.z;
  if (now == target) return;
  const float step = speed * world().time().deltaTime;
  // min and max stop the step at the target; 0.12 at 0.4 per second takes 0.3 seconds.
  p.z = closed_.z + (now < target ? std::min(target, now + step) : std::max(target, now - step));
  transform().SetLocalPosition(p);
}

}  // namespace hb
