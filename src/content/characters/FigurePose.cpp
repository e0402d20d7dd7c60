#include "content/characters/FigurePose.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"

namespace hb::content {

namespace {
constexpr float kFallSeconds = 0.6f;
}  // namespace

void FigurePose::LateUpdate() {
  TakeTriggers();
  const float target = down_ ? 1.0f : 0.0f;
  if (lying_ == target) return;  // at rest: the transform is where the last change left it
  const float step = world().time().deltaTime / kFallSeconds;
  lying_ = target > lying_ ? std::min(target, lying_ + step) : std::max(target, lying_ - step);
  Apply();
}

// The figure is the consumer of these triggers: each starts its movement once.
void FigurePose::TakeTriggers() {
  auto* anim = GetComponent<Animator>();
  if (!anim) return;
  for (const char* fall : {"fall", "die"}) {
    if (!anim->IsTriggerSet(fall)) continue;
    anim->ResetTrigger(fall);
    down_ = true;
  }
  if (anim->IsTriggerSet("reset")) {
    anim->ResetTrigger("reset");
    down_ = false;
  }
}

// Turns about the hips and lowers them, so the body ends flat on the floor along its forward axis.
void FigurePose::Apply() {
  const float eased = lying_ * lying_ * (3 - 2 * lying_);
  const Quat turn = Quat::Euler(-90 * eased, 0, 0);
  const Vec3 hips{0, hipHeight, 0};
  const Vec3 restingHips{0, hipHeight + (lyingHipHeight - hipHeight) * eased, 0};
  transform().SetLocalRotation(turn);
  transform().SetLocalPosition(restingHips - turn * hips);
}

}  // namespace hb::content
