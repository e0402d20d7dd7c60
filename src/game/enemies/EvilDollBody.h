#pragma once
// Moves the evil doll's figure by its animation controller's parameters, on every peer: a stiff
// walk and a jerky run in their variants ("walkvalue", "runvalue"), two slashes ("attacktype"), a
// flinch, a scream with the arms thrown back, the agony, the fall ("die") and getting up again
// ("wakeup"). It also sizes the health bar's fill and turns the bar toward the camera.
#include "engine/core/Behaviour.h"

namespace hb {

class Animator;
class Camera;
class Image;

class EvilDollBody : public Behaviour {
  HB_COMPONENT(EvilDollBody)
 public:
  Ref<Animator> anim;
  /// The whole figure (it falls over), the upper body, the head, the shoulders and the hips.
  Ref<GameObject> figure, upperBody, head, leftShoulder, rightShoulder, leftHip, rightHip;
  /// The bar over the doll, its fill (scaled along x from its left end) and the fill's value.
  Ref<GameObject> healthBar, healthFill;
  Ref<Image> healthBarImage;

  static constexpr float kStrikeSeconds = 0.6f;
  static constexpr float kFlinchSeconds = 0.35f;
  static constexpr float kShowSeconds = 1.8f;  // scream, agony
  static constexpr float kFallSeconds = 0.7f;
  static constexpr float kRiseSeconds = 2.75f;

  bool lying() const { return down_; }

  void LateUpdate() override;

 private:
  void TakeTriggers(Animator& a);
  void Pose(Animator& a, float dt);
  void Bar();

  float phase_ = 0;
  float strikeTime_ = -1, flinchTime_ = -1, showTime_ = -1;
  bool agony_ = false;
  int strikeType_ = 1;
  bool down_ = false;
  float fallen_ = 0;  // 0 standing .. 1 lying
  Ref<Camera> camera_;
};

}  // namespace hb
