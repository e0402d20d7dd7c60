/*
 * Computes the figure's joint angles anew each frame from the animator's parameters. TakeTriggers
 * turns triggers into running timers or the dead flag, then Pose starts from the rest angles, adds
 * gait or idle movement, lays strike and flinch over it, and writes the joints last.
 */
#include "game/enemies/GrannyBody.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace hb {

namespace {
constexpr float kBend = 28;           // degrees the upper body leans forward at rest
constexpr float kShoulderRest = -50;  // arms reach forward and down
constexpr float kFallSeconds = 0.8f;

void SetEuler(const Ref<GameObject>& part, Vec3 euler) {
  if (GameObject* g = part.get()) g->transform().SetLocalEulerAngles(euler);
}
}  // namespace

void GrannyBody::LateUpdate() {
  Animator* a = anim.get();
  if (!a) return;
  TakeTriggers(*a);
  Pose(*a, world().time().deltaTime);
}

// The figure is the consumer of her triggers: each starts its movement once.
void GrannyBody::TakeTriggers(Animator& a) {
  if (a.IsTriggerSet("die")) {
    a.ResetTrigger("die");
    dead_ = true;
  }
  if (a.IsTriggerSet("attack")) {
    a.ResetTrigger("attack");
    strikeTime_ = 0;
    strikeVariant_ = a.GetInteger("attacknumber");
  }
  if (a.IsTriggerSet("hitted")) {
    a.ResetTrigger("hitted");
    flinchTime_ = 0;
  }
}

void GrannyBody::Pose(Animator& a, float dt) {
  const bool run = a.GetBool("run"), walk = a.GetBool("walk");
  float bend = kBend, left = kShoulderRest, right = kShoulderRest, headYaw = 0, bob = 0;
  if (run || walk) {
    phase_ += dt * (run ? 10.0f : 5.0f);
    const float swing = std::sin(phase_) * (run ? 30.0f : 14.0f);
    left += swing;
    right -= swing;
    bend += run ? 14.0f : 0.0f;
    // The absolute value lifts her twice per arm cycle, once for each step.
    bob = std::abs(std::sin(phase_)) * (run ? 0.06f : 0.03f);
  } else {
    phase_ += dt;
    switch (a.GetInteger("idlecount")) {
      case 1:  // looks round
        headYaw = std::sin(phase_ * 1.3f) * 45;
        break;
      case 2:  // reaches out
        left = right = -85;
        bend += 8;
        break;
      default:  // breathes
        bend += std::sin(phase_ * 2) * 2;
    }
  }
  if (strikeTime_ >= 0) {
    // Half a sine wave: 0 at the start, 1 at 0.35 s and back to 0 at 0.7 s, so the arm peaks at
    // -50 - 110 = -160 degrees.
    const float k = std::sin(std::min(strikeTime_ / kStrikeSeconds, 1.0f) * 3.14159f);
    const float raised = kShoulderRest - 110 * k;
    // Variant 0 raises the right arm, 1 the left and 2 both.
    if (strikeVariant_ != 1) right = raised;
    if (strikeVariant_ != 0) left = raised;
    bend += 12 * k;
    // A time of -1 means that no strike is running.
    strikeTime_ = strikeTime_ + dt > kStrikeSeconds ? -1 : strikeTime_ + dt;
  }
  if (flinchTime_ >= 0) {
    bend -= 18 * std::sin(std::min(flinchTime_ / kFlinchSeconds, 1.0f) * 3.14159f);
    flinchTime_ = flinchTime_ + dt > kFlinchSeconds ? -1 : flinchTime_ + dt;
  }
  // The fall takes 0.8 s, so 0.4 s after death she is tilted 45 degrees; the clamp keeps her lying
  // at 90.
  if (dead_) fallen_ = std::min(1.0f, fallen_ + dt / kFallSeconds);
  SetEuler(upperBody, {bend, 0, 0});
  SetEuler(head, {-20, headYaw, 0});
  SetEuler(leftShoulder, {left, 0, 0});
  SetEuler(rightShoulder, {right, 0, 0});
  if (GameObject* f = figure.get()) {
    f->transform().SetLocalPosition({0, bob * (1 - fallen_), 0});
    f->transform().SetLocalEulerAngles({0, 0, 90 * fallen_});
  }
}

}  // namespace hb
