#pragma once
// The motion of a held weapon: the revolver's kick when it fires and the axe's chop. It moves the
// weapon object about the pose it holds in the hand (the first-person hands on the owning peer,
// the character's right hand on the others) and puts it back when done. The followers (the
// first-person right arm) move with it as one rigid piece, so the hand stays on the grip.
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Quat.h"

namespace hb {

class WeaponMotion : public Behaviour {
  HB_COMPONENT(WeaponMotion)
 public:
  enum class Kind { None, Recoil, Swing };
  static constexpr float kRecoilSeconds = 0.18f, kSwingSeconds = 0.55f;
  /// Objects that move with the weapon while they share its parent (on the owning peer).
  std::vector<Ref<GameObject>> followers;
  /// What the weapon turns about while it has followers (the elbow of the arm that holds it), in
  /// the parent's space; otherwise it turns about its own origin.
  std::optional<Vec3> pivot;

  /// Starts a motion; one under way is cut short and the new one starts from the rest pose.
  void Play(Kind kind);
  Kind playing() const { return kind_; }
  /// The share of the current motion done, 0 to 1.
  float progress() const;

  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct FollowerRest {
    Ref<GameObject> object;
    Vec3 position;
    Quat rotation;
  };
  void Pose(float t);
  /// The weapon at its rest pose turned by `turn` (in its own axes) about the pivot and moved by
  /// `shift` (in the parent's axes), the followers carried along.
  void Place(const Quat& turn, Vec3 shift);
  void Rest();
  Kind kind_ = Kind::None;
  float time_ = 0;
  Vec3 restPosition_;
  Quat restRotation_;
  Vec3 pivot_;
  std::vector<FollowerRest> followerRest_;
};

}  // namespace hb
