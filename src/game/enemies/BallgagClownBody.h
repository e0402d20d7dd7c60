#pragma once
// Moves the clown's figure by its animation controller's bools, on every peer: a loose, flailing
// run ("run") and, while it carries someone over its shoulder, a low crawling run ("crawlrun").
#include "engine/core/Behaviour.h"
#include "game/enemies/FigureJoints.h"

namespace hb {

class Animator;

class BallgagClownBody : public Behaviour {
  HB_COMPONENT(BallgagClownBody)
 public:
  Ref<Animator> anim;
  FigureJoints joints;

  void LateUpdate() override;

 private:
  float phase_ = 0;
};

}  // namespace hb
