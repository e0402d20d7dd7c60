#pragma once
// Rolls the camera while the player strafes. A plain object embedded in the CameraController and
// fed each frame by the movement with the smoothed input and the raw sideways input.
#include "engine/core/GameObject.h"
#include "engine/math/AnimationCurve.h"

namespace hb {

class CameraSwaying {
 public:
  struct Settings {
    /// Degrees of roll at full sway.
    float swayAmount = 2;
    float swaySpeed = 2.5f;
    float returnSpeed = 5;
    /// Sway speed factor after the sideways input changed between two non-zero values.
    float changeDirectionMultiplier = 3;
    /// Maps the sway position in [-1, 1] to a roll fraction (the sign comes from the position).
    AnimationCurve swayCurve{{{-1, 1, -1, -1}, {0, 0, -1, 1}, {1, 1, 1, 1}}};
  };
  Settings settings;

  void Init(Transform* cam);
  void SwayPlayer(Vec3 inputVector, float rawXInput);

  /// The sway position, kept in [-1, 1].
  float scrollSpeed() const { return _scrollSpeed; }
  bool differentDirection() const { return m_diffrentDirection; }

 private:
  float Factor(float rawXInput, float previous);

  Ref<GameObject> m_camTransform;
  float _scrollSpeed = 0;
  float m_xAmountThisFrame = 0;
  float m_xAmountPreviousFrame = 0;
  bool m_diffrentDirection = false;
};

}  // namespace hb
