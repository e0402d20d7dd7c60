/*
 * Turns the animator's state into joint angles each frame. A sine phase gives the walk or the
 * standing sway; in the "attack" state SwingPitch replaces the right arm's angle, and in the "die"
 * state `fallen_` tips the whole figure over. The angles are worked out first and applied together
 * at the end.
 */
#include "game/enemies/CreatureBody.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace hb {

namespace {
constexpr float kArmRest = -15;      // hanging forward, knuckles near the floor
constexpr float kArmOverhead = -175;
constexpr float kArmStrikeEnd = -35;  // swept down through the space in front of it
constexpr float kFallSeconds = 1.0f;

float Lerp(float a, float b, float k) { return a + (b - a) * std::clamp(k, 0.0f, 1.0f); }
}  // namespace

// Blends from rest to overhead, down to the strike's end and back. Halfway through the raise, at
// 0.425 s, the pitch is -95; at 1.1 s, halfway down, it is -105. After 2 s Lerp's clamp keeps the
// arm at rest.
float CreatureBody::SwingPitch(float t) {
  if (t < kRaised) return Lerp(kArmRest, kArmOverhead, t / kRaised);
  if (t < kStruck) return Lerp(kArmOverhead, kArmStrikeEnd, (t - kRaised) / (kStruck - kRaised));
  return Lerp(kArmStrikeEnd, kArmRest, (t - kStruck) / (kRecovered - kStruck));
}

void CreatureBody::LateUpdate() {
  Animator* a = anim.get();
  if (!a) return;
  const float dt = world().time().deltaTime;
  const std::string& state = a->currentState();
  const bool walk = a->GetBool("walk");
  phase_ += dt * (walk ? 3.2f : 0.8f);
  const float s = std::sin(phase_);
  float bend = 22 + (walk ? std::fabs(s) * 6 : s * 2), left = kArmRest + (walk ? -s * 18 : 0), right = kArmRest + (walk ? s * 18 : 0);
  float legSwing = walk ? s * 26 : 0, headRoll = walk ? s * 14 : std::sin(phase_ * 0.5f) * 25;
  if (state == "attack") {
    right = SwingPitch(a->stateTime());
    bend += a->stateTime() < kRaised ? -12 : 14;
  }
  // Only ever grows, up to 1, so the figure stays down whatever state follows; half a second in,
  // it is tipped by 45 degrees.
  if (state == "die") fallen_ = std::min(1.0f, fallen_ + dt / kFallSeconds);
  TurnJoint(joints.upperBody, {bend, 0, 0});
  TurnJoint(joints.head, {10, 0, headRoll});
  TurnJoint(joints.leftShoulder, {left, 0, 0});
  TurnJoint(joints.rightShoulder, {right, 0, 0});
  TurnJoint(joints.leftHip, {legSwing, 0, 0});
  TurnJoint(joints.rightHip, {-legSwing, 0, 0});
  if (GameObject* f = joints.figure.get()) {
    f->transform().SetLocalPosition({0, walk ? std::fabs(s) * 0.06f : 0, 0});
    f->transform().SetLocalEulerAngles({-90 * fallen_, 0, 0});
  }
}

}  // namespace hb
