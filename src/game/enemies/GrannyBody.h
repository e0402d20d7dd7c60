#pragma once
// Moves Granny's figure by her animation controller's parameters, on every peer: a hunched walk
// and a faster, lower run, three ways of standing ("idlecount"), three strikes ("attacknumber"),
// a flinch when hit and the fall when she dies.
#include "engine/core/Behaviour.h"

namespace hb {

class Animator;

class GrannyBody : public Behaviour {
  HB_COMPONENT(GrannyBody)
 public:
  Ref<Animator> anim;
  /// The whole figure (it falls over), the bent upper body, the head and the two shoulders.
  Ref<GameObject> figure, upperBody, head, leftShoulder, rightShoulder;

  static constexpr float kStrikeSeconds = 0.7f;
  static constexpr float kFlinchSeconds = 0.3f;

  void LateUpdate() override;

 private:
  void TakeTriggers(Animator& a);
  void Pose(Animator& a, float dt);

  float phase_ = 0;
  float strikeTime_ = -1;
  float flinchTime_ = -1;
  float fallen_ = 0;  // 0 standing .. 1 lying
  int strikeVariant_ = 0;
  bool dead_ = false;
};

}  // namespace hb
