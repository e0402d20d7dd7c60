#pragma once
// The dial's marker: turns steadily round the dial and sits on its rim at the angle it has reached.
#include "engine/core/Behaviour.h"

namespace hb {

class RotatorForCircle : public Behaviour {
  HB_COMPONENT(RotatorForCircle)
 public:
  /// Degrees per second, clockwise from the top.
  float speed = 140;
  /// Distance of the marker from the dial's centre, in canvas units.
  float radius = 180;
  float angle() const { return angle_; }
  void SetAngle(float degrees);

  void Update() override;

 private:
  float angle_ = 0;
};

/// Places an interface widget on a dial's rim, `degrees` clockwise from the top.
void PlaceOnDial(GameObject& widget, float degrees, float radius);
/// The smallest angle between two directions on the dial, 0 to 180 degrees.
float DialGap(float a, float b);

}  // namespace hb
