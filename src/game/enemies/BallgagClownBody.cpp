/*
 * Poses the figure's joints each frame from two animator bools and one running sine phase. The
 * bools choose a set of angles, the sine drives the swinging ones, and one block at the end
 * applies them, so each gait only fills in what differs from the standing pose.
 */
#include "game/enemies/BallgagClownBody.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace hb {

namespace {
}  // namespace

void BallgagClownBody::LateUpdate() {
  Animator* a = anim.get();
  if (!a) return;
  const float dt = world().time().deltaTime;
  const bool run = a->GetBool("run"), crawl = a->GetBool("crawlrun");
  // Adds to the phase instead of multiplying time by the rate, so a change of gait speeds the sine
  // up or down without a jump.
  phase_ += dt * (run ? 11.0f : crawl ? 7.0f : 1.5f);
  const float s = std::sin(phase_);
  float bend = 4, legSwing = 0, left = 10, right = 10, headTilt = std::sin(phase_ * 0.7f) * 12, bob = 0;
  if (run) {
    legSwing = s * 42;
    left = -60 + s * 70;  // arms thrown about as it runs
    right = -60 - s * 70;
    bend = 18;
    headTilt = s * 18;
    bob = std::fabs(s) * 0.08f;
  } else if (crawl) {
    legSwing = s * 30;
    bend = 38;
    left = -150;  // the left arm holds the body across its shoulders
    right = -40 - s * 35;
    headTilt = 25 + s * 6;
    bob = std::fabs(s) * 0.05f;
  }
  TurnJoint(joints.upperBody, {bend, 0, 0});
  TurnJoint(joints.head, {-bend * 0.6f, 0, headTilt});
  TurnJoint(joints.leftShoulder, {left, 0, 0});
  TurnJoint(joints.rightShoulder, {right, 0, 0});
  TurnJoint(joints.leftHip, {legSwing, 0, 0});
  TurnJoint(joints.rightHip, {-legSwing, 0, 0});
  if (GameObject* f = joints.figure.get()) f->transform().SetLocalPosition({0, bob - (crawl ? 0.2f : 0), 0});
}

}  // namespace hb
