#pragma once
// Moves the creature's figure on every peer: a heavy lurching walk ("walk"), the swing of its long
// right arm while the controller plays "attack" (raised over its head, then brought down in front
// of it, where the strike volume rides on the hand), and the fall when it dies.
#include "engine/core/Behaviour.h"
#include "game/enemies/FigureJoints.h"

namespace hb {

class Animator;

class CreatureBody : public Behaviour {
  HB_COMPONENT(CreatureBody)
 public:
  /// The swing's timeline, seconds into the "attack" state: raised, struck, back at rest.
  static constexpr float kRaised = 0.85f, kStruck = 1.35f, kRecovered = 2.0f;

  Ref<Animator> anim;
  FigureJoints joints;

  /// The right arm's pitch, degrees, `t` seconds into the swing.
  static float SwingPitch(float t);

  void LateUpdate() override;

 private:
  float phase_ = 0;
  float fallen_ = 0;
};

}  // namespace hb
