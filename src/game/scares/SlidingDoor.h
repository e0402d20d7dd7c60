#pragma once
// A sliding door of two panels (the elevator's) that follows its animation's bool "open": each
// panel slides along the door's width between its shut and open place. Hinged doors swing by the
// door behaviour; this is only for a door that slides.
#include "engine/core/Behaviour.h"

namespace hb {

class Animator;

class SlidingDoor : public Behaviour {
  HB_COMPONENT(SlidingDoor)
 public:
  static constexpr float kSpeed = 1.0f;  // metres per second

  Ref<Animator> anim;
  Ref<GameObject> leftPanel, rightPanel;
  /// Each panel's distance from the middle, along the door's local x.
  float shutOffset = 0.25f, openOffset = 0.9f;

  void Update() override;
};

}  // namespace hb
