/*
 * Turns one running phase into a side-to-side rock of the body and opposite swings of the arms,
 * after the frame's updates.
 */
#include "content/characters/DollWaddle.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"

namespace hb::content {

namespace {
constexpr float kRockDegrees = 9, kArmDegrees = 35;
constexpr float kWalkRate = 7, kRunRate = 12;
// Below this much input the doll counts as standing.
constexpr float kMoving = 0.1f;

void SetEuler(const Ref<GameObject>& part, Vec3 euler) {
  if (GameObject* g = part.get()) g->transform().SetLocalEulerAngles(euler);
}
}  // namespace

void DollWaddle::LateUpdate() {
  auto* anim = GetComponent<Animator>();
  if (!anim) return;
  const float input = std::max(std::abs(anim->GetFloat("vertical")), std::abs(anim->GetFloat("horizontal")));
  if (input < kMoving) {
    if (phase_ == 0) return;  // already standing
    // Sine of zero is zero, so this frame writes the resting pose once and later ones return
    // early.
    phase_ = 0;
  } else {
    // In radians: a full rock takes 2π / 7, about 0.9 s, or 0.52 s running.
    phase_ += world().time().deltaTime * (anim->GetBool("run") ? kRunRate : kWalkRate);
  }
  const float s = std::sin(phase_);
  SetEuler(body, {0, 0, kRockDegrees * s});
  SetEuler(leftArm, {kArmDegrees * s, 0, -12});
  SetEuler(rightArm, {-kArmDegrees * s, 0, 12});
}

}  // namespace hb::content
