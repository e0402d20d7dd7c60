#include "game/weapons/WeaponMotion.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace hb {

namespace {
constexpr float kRecoilPitch = -22, kRecoilBack = 0.06f;
// The chop: raised back over the shoulder, then brought down and across to the front.
constexpr float kRaisePitch = -55, kChopPitch = 75, kChopRoll = 35, kChopReach = 0.3f;
constexpr float kRaiseShare = 0.3f;

float Duration(WeaponMotion::Kind k) {
  return k == WeaponMotion::Kind::Swing ? WeaponMotion::kSwingSeconds : WeaponMotion::kRecoilSeconds;
}
}  // namespace

void WeaponMotion::Play(Kind kind) {
  if (kind_ != Kind::None) Rest();
  Transform& t = transform();
  restPosition_ = t.localPosition();
  restRotation_ = t.localRotation();
  kind_ = kind;
  time_ = 0;
}

float WeaponMotion::progress() const { return kind_ == Kind::None ? 0.0f : Clamp(time_ / Duration(kind_), 0.0f, 1.0f); }

void WeaponMotion::LateUpdate() {
  if (kind_ == Kind::None) return;
  time_ += world().time().deltaTime;
  if (time_ >= Duration(kind_)) return Rest();
  Pose(progress());
}

void WeaponMotion::OnDisable() {
  if (kind_ != Kind::None) Rest();
}

void WeaponMotion::Pose(float t) {
  Transform& tr = transform();
  if (kind_ == Kind::Recoil) {
    // A sharp kick up and back that settles again.
    const float k = std::sin(t * kPi) * (1 - t);
    tr.SetLocalRotation(restRotation_ * Quat::Euler(kRecoilPitch * k * 2, 0, 0));
    tr.SetLocalPosition(restPosition_ + Vec3{0, 0, -kRecoilBack * k * 2});
    return;
  }
  float pitch, roll, reach;
  if (t < kRaiseShare) {
    const float k = t / kRaiseShare;
    pitch = kRaisePitch * k;
    roll = 0;
    reach = 0;
  } else {
    const float k = (t - kRaiseShare) / (1 - kRaiseShare);
    const float chop = std::sin(k * kPi * 0.5f);    // fast through the middle, slowing at the end
    const float back = k > 0.7f ? (k - 0.7f) / 0.3f : 0;  // and back to rest
    pitch = (kRaisePitch + (kChopPitch - kRaisePitch) * chop) * (1 - back);
    roll = kChopRoll * chop * (1 - back);
    reach = kChopReach * std::sin(k * kPi);
  }
  tr.SetLocalRotation(restRotation_ * Quat::Euler(pitch, 0, roll));
  tr.SetLocalPosition(restPosition_ + Vec3{-reach * 0.5f, 0, reach});
}

void WeaponMotion::Rest() {
  transform().SetLocalPosition(restPosition_);
  transform().SetLocalRotation(restRotation_);
  kind_ = Kind::None;
  time_ = 0;
}

}  // namespace hb
