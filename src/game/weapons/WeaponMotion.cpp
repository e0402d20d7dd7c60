/*
 * Plays short motions on a held object by posing it afresh each frame from a recorded rest pose.
 * Play records that pose, LateUpdate advances the time and calls Pose, which works out a turn and
 * a shift for Place, and Rest puts everything back. As no pose builds on the previous frame's,
 * rounding errors do not add up.
 */
#include "game/weapons/WeaponMotion.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace hb {

namespace {
constexpr float kRecoilPitch = -22, kRecoilBack = 0.06f;
// The chop: raised back over the shoulder, then brought down and across to the front.
constexpr float kRaisePitch = -40, kChopPitch = 60, kChopRoll = 25, kChopReach = 0.35f;
// The raise takes the first 30 percent of the swing, 0.165 of its 0.55 seconds.
constexpr float kRaiseShare = 0.3f;

float Duration(WeaponMotion::Kind k) {
  return k == WeaponMotion::Kind::Swing ? WeaponMotion::kSwingSeconds : WeaponMotion::kRecoilSeconds;
}
}  // namespace

void WeaponMotion::Play(Kind kind) {
  // Must come before the recording below, or a half-finished pose would be stored as the rest
  // pose.
  if (kind_ != Kind::None) Rest();
  Transform& t = transform();
  restPosition_ = t.localPosition();
  restRotation_ = t.localRotation();
  followerRest_.clear();
  for (const Ref<GameObject>& f : followers)
    if (GameObject* g = f.get(); g && g->transform().parent() == t.parent())
      followerRest_.push_back({f, g->transform().localPosition(), g->transform().localRotation()});
  // The set pivot counts only if at least one follower was recorded; otherwise the weapon turns
  // about its own origin.
  pivot_ = pivot && !followerRest_.empty() ? *pivot : restPosition_;
  kind_ = kind;
  time_ = 0;
}

float WeaponMotion::progress() const { return kind_ == Kind::None ? 0.0f : Clamp(time_ / Duration(kind_), 0.0f, 1.0f); }

void WeaponMotion::LateUpdate() {
  if (kind_ == Kind::None) return;
  time_ += world().time().deltaTime;
  // The last frame restores the recorded pose exactly, however far the time overshot.
  if (time_ >= Duration(kind_)) return Rest();
  Pose(progress());
}

void WeaponMotion::OnDisable() {
  if (kind_ != Kind::None) Rest();
}

void WeaponMotion::Pose(float t) {
  if (kind_ == Kind::Recoil) {
    // A sharp kick up and back that settles again.
    const float k = std::sin(t * kPi) * (1 - t);
    // At t = 0.5, k is 0.5, which gives the full -22 degrees and 0.06 back. The peak comes a
    // little earlier: at t = 0.4, k is about 0.57 and the pitch about -25.
    return Place(Quat::Euler(kRecoilPitch * k * 2, 0, 0), {0, 0, -kRecoilBack * k * 2});
  }
  float pitch, roll, reach;
  if (t < kRaiseShare) {
    const float k = t / kRaiseShare;
    pitch = kRaisePitch * k;
    roll = 0;
    reach = 0;
  } else {
    const float k = (t - kRaiseShare) / (1 - kRaiseShare);
    const float chop = std::sin(k * kPi * 0.5f);          // fast through the middle, slowing at the end
    // Grows from 0 at k = 0.7 to 1 at k = 1, so at k = 0.85 half of the turn has been taken back.
    const float back = k > 0.7f ? (k - 0.7f) / 0.3f : 0;  // and back to rest
    // At k = 0 this gives -40, where the raise ended, so the two phases join without a jump. At k
    // = 1 the factor (1 - back) brings it to 0.
    pitch = (kRaisePitch + (kChopPitch - kRaisePitch) * chop) * (1 - back);
    roll = kChopRoll * chop * (1 - back);
    // Zero at both ends and greatest, 0.35, at k = 0.5, which is t = 0.65 of the whole swing.
    reach = kChopReach * std::sin(k * kPi);
  }
  Place(Quat::Euler(pitch, 0, roll), {-reach * 0.4f, 0, reach});
}

void WeaponMotion::Place(const Quat& turn, Vec3 shift) {
  // The turn in the parent's axes, about the pivot; weapon and followers move as one piece.
  const Quat inParent = restRotation_ * turn * restRotation_.Inverse();
  auto carry = [&](Transform& t, Vec3 position, const Quat& rotation) {
    t.SetLocalRotation(inParent * rotation);
    // Without a set pivot, the weapon's position equals pivot_, so the turn leaves it in place and
    // only `shift` moves it.
    t.SetLocalPosition(pivot_ + inParent * (position - pivot_) + shift);
  };
  carry(transform(), restPosition_, restRotation_);
  for (const FollowerRest& f : followerRest_)
    if (GameObject* g = f.object.get()) carry(g->transform(), f.position, f.rotation);
}

void WeaponMotion::Rest() {
  transform().SetLocalPosition(restPosition_);
  transform().SetLocalRotation(restRotation_);
  for (const FollowerRest& f : followerRest_)
    if (GameObject* g = f.object.get()) {
      g->transform().SetLocalPosition(f.position);
      g->transform().SetLocalRotation(f.rotation);
    }
  // Clears the recorded followers, so a follower's pose is held only while a motion runs.
  followerRest_.clear();
  kind_ = Kind::None;
  time_ = 0;
}

}  // namespace hb
