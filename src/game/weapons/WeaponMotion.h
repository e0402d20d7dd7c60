#pragma once
// The motion of a held weapon: the revolver's kick when it fires and the axe's chop. It moves the
// weapon object about the pose it holds in the hand (the first-person hands on the owning peer,
// the character's right hand on the others) and puts it back when done.
#include "engine/core/Behaviour.h"
#include "engine/math/Quat.h"

namespace hb {

class WeaponMotion : public Behaviour {
  HB_COMPONENT(WeaponMotion)
 public:
  enum class Kind { None, Recoil, Swing };
  static constexpr float kRecoilSeconds = 0.18f, kSwingSeconds = 0.55f;

  /// Starts a motion; one under way is cut short and the new one starts from the rest pose.
  void Play(Kind kind);
  Kind playing() const { return kind_; }
  /// The share of the current motion done, 0 to 1.
  float progress() const;

  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Pose(float t);
  void Rest();
  Kind kind_ = Kind::None;
  float time_ = 0;
  Vec3 restPosition_;
  Quat restRotation_;
};

}  // namespace hb
