#include "game/player/CameraSwaying.h"

#include "engine/math/Mathf.h"
#include "game/player/FrameTime.h"

namespace hb {

void CameraSwaying::Init(Transform* cam) { m_camTransform = cam ? &cam->gameObject() : nullptr; }

// Any change between two non-zero sideways inputs marks a change of direction; the faster sway
// then holds until the input has been zero for two frames in a row.
float CameraSwaying::Factor(float rawXInput, float previous) {
  if (previous != rawXInput && previous != 0.0f) {
    m_diffrentDirection = true;
    return settings.changeDirectionMultiplier;
  }
  return m_diffrentDirection ? settings.changeDirectionMultiplier : 1.0f;
}

void CameraSwaying::SwayPlayer(Vec3 inputVector, float rawXInput) {
  float dt = FrameTime();
  m_xAmountThisFrame = rawXInput;
  float previous = m_xAmountPreviousFrame;
  if (rawXInput != 0.0f) {
    _scrollSpeed += Factor(rawXInput, previous) * inputVector.x * settings.swaySpeed * dt;
  } else {
    if (previous == 0.0f) m_diffrentDirection = false;
    _scrollSpeed = Lerp(_scrollSpeed, 0.0f, dt * settings.returnSpeed);
  }
  _scrollSpeed = Clamp(_scrollSpeed, -1.0f, 1.0f);
  float c = settings.swayCurve.Evaluate(_scrollSpeed);
  float roll = _scrollSpeed < 0 ? c * settings.swayAmount : -(c * settings.swayAmount);
  // Only the roll changes; the camera keeps its own tilt and turn under the pitch object.
  if (GameObject* cam = m_camTransform.get()) {
    Vec3 euler = cam->transform().localEulerAngles();
    cam->transform().SetLocalEulerAngles({euler.x, euler.y, roll});
  }
  m_xAmountPreviousFrame = m_xAmountThisFrame;
}

}  // namespace hb
