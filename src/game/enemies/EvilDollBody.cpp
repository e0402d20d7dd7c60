#include "game/enemies/EvilDollBody.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Render.h"
#include "engine/ui/Widgets.h"

namespace hb {

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kShoulderRest = -10;

void SetEuler(const Ref<GameObject>& part, Vec3 euler) {
  if (GameObject* g = part.get()) g->transform().SetLocalEulerAngles(euler);
}

// 0 .. 1 .. 0 over a movement of `seconds`; advances `time`, which reads -1 once it is over.
float Pulse(float& time, float seconds, float dt) {
  if (time < 0) return 0;
  const float k = std::sin(std::min(time / seconds, 1.0f) * kPi);
  time = time + dt > seconds ? -1 : time + dt;
  return k;
}
}  // namespace

void EvilDollBody::LateUpdate() {
  Animator* a = anim.get();
  if (!a) return;
  TakeTriggers(*a);
  Pose(*a, world().time().deltaTime);
  Bar();
}

// The figure is the consumer of the doll's triggers: each starts its movement once.
void EvilDollBody::TakeTriggers(Animator& a) {
  auto take = [&a](const char* name) {
    if (!a.IsTriggerSet(name)) return false;
    a.ResetTrigger(name);
    return true;
  };
  if (take("die")) down_ = true;
  if (take("wakeup")) down_ = false;
  if (take("attack")) {
    strikeTime_ = 0;
    strikeType_ = a.GetInteger("attacktype");
  }
  if (take("hitted")) flinchTime_ = 0;
  if (take("scream")) {
    showTime_ = 0;
    agony_ = false;
  }
  if (take("agony")) {
    showTime_ = 0;
    agony_ = true;
  }
}

void EvilDollBody::Pose(Animator& a, float dt) {
  const bool run = a.GetBool("run"), walk = a.GetBool("walk");
  float lean = 4, left = kShoulderRest, right = kShoulderRest, headTilt = 14, headRoll = 0, hip = 0, bob = 0;
  if ((run || walk) && !down_) {
    // Variants: 1 a stiff toy's march, 2 a limp; runs 1 to 3 lean further and swing wider.
    const int variant = run ? a.GetInteger("runvalue") : a.GetInteger("walkvalue");
    phase_ += dt * (run ? 11.0f + variant : 6.0f);
    const float swing = std::sin(phase_);
    hip = swing * (run ? 40.0f : 24.0f);
    left = kShoulderRest - swing * (run ? 45.0f : 20.0f);
    right = kShoulderRest + swing * (run ? 45.0f : 20.0f);
    lean += run ? 12.0f + 4.0f * static_cast<float>(variant) : 0.0f;
    if (!run && variant == 2) headRoll = 12 + std::sin(phase_ * 0.5f) * 6;
    bob = std::abs(swing) * (run ? 0.07f : 0.04f);
  } else {
    phase_ += dt;
    headRoll = std::sin(phase_ * 0.7f) * 10;  // the head lolls as it stands
  }
  if (float k = Pulse(strikeTime_, kStrikeSeconds, dt); k > 0) {
    // Type 1 slashes down with the knife hand, type 2 swings across with both.
    right = kShoulderRest - 150 * k;
    if (strikeType_ == 2) left = kShoulderRest - 120 * k;
    lean += 14 * k;
  }
  lean -= 20 * Pulse(flinchTime_, kFlinchSeconds, dt);
  if (float k = Pulse(showTime_, kShowSeconds, dt); k > 0) {
    headTilt -= (agony_ ? -30 : 40) * k;
    left = right = agony_ ? -60 * k : 60 * k;
    lean += agony_ ? 30 * k : -15 * k;
  }
  fallen_ = down_ ? std::min(1.0f, fallen_ + dt / kFallSeconds) : std::max(0.0f, fallen_ - dt / kRiseSeconds);
  SetEuler(upperBody, {lean, 0, 0});
  SetEuler(head, {headTilt, 0, headRoll});
  SetEuler(leftShoulder, {left, 0, 0});
  SetEuler(rightShoulder, {right, 0, 0});
  SetEuler(leftHip, {hip, 0, 0});
  SetEuler(rightHip, {-hip, 0, 0});
  if (GameObject* f = figure.get()) {
    f->transform().SetLocalPosition({0, bob * (1 - fallen_), 0});
    f->transform().SetLocalEulerAngles({-88 * fallen_, 0, 0});
  }
}

// The bar is shown only once the doll can be killed; only then is the camera looked up.
void EvilDollBody::Bar() {
  GameObject* bar = healthBar.get();
  if (!bar || !bar->activeInHierarchy()) return;
  if (GameObject* fill = healthFill.get()) {
    const float f = std::clamp(healthBarImage ? healthBarImage->fillAmount : 1.0f, 0.0f, 1.0f);
    fill->transform().SetLocalScale({std::max(f, 0.001f), 1, 1});
  }
  Camera* cam = camera_.get();
  if (!cam || !cam->isActiveAndEnabled()) {
    cam = nullptr;
    for (Camera* c : world().FindObjectsOfType<Camera>(false))
      if (c->isActiveAndEnabled() && (!cam || c->depth > cam->depth)) cam = c;
    camera_ = cam;
  }
  if (!cam) return;
  Vec3 to = bar->transform().position() - cam->transform().position();
  to.y = 0;
  if (to.Magnitude() > 0.01f) bar->transform().SetRotation(Quat::LookRotation(to.Normalized()));
}

}  // namespace hb
