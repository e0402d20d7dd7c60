/*
 * Turns the marker by its speed times the frame's time and supplies the dial geometry that the
 * timing game shares.
 */
#include "game/cage/RotatorForCircle.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace hb {

namespace {
constexpr float kDegToRad = 0.01745329252f;
}

void PlaceOnDial(GameObject& widget, float degrees, float radius) {
  widget.transform().SetLocalEulerAngles({0, 0, -degrees});
  if (auto* rect = widget.GetComponent<RectTransform>())
    rect->anchoredPosition = {std::sin(degrees * kDegToRad) * radius, std::cos(degrees * kDegToRad) * radius};
}

float DialGap(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  // 350 and 10 differ by 340, which folds to 20 across the top.
  return d > 180 ? 360 - d : d;
}

void RotatorForCircle::SetAngle(float degrees) {
  angle_ = std::fmod(degrees, 360.0f);
  // fmod keeps the sign, so -90 becomes 270 here.
  if (angle_ < 0) angle_ += 360;
  PlaceOnDial(gameObject(), angle_, radius);
}

void RotatorForCircle::Update() { SetAngle(angle_ + speed * world().time().deltaTime); }

}  // namespace hb
