#pragma once
// Spins a wheel about its own x axis while enabled.
#include "engine/core/Behaviour.h"

namespace hb {

class RotateBicycleWheel : public Behaviour {
  HB_COMPONENT(RotateBicycleWheel)
 public:
  /// Degrees per second.
  float speed = 360;
  void Update() override;
};

}  // namespace hb
