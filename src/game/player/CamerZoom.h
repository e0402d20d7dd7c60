#pragma once
// The camera's field-of-view changes: the zoom (held secondary button) and the widening while the
// player runs. A plain object embedded in the CameraController; its transitions run as routines of
// the component handed to them, at most one zoom and one run transition at a time.
#include "engine/core/Behaviour.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Render.h"
#include "game/player/CameraInputData.h"
#include "game/player/PlayerDefaults.h"

namespace hb {

class CamerZoom {
 public:
  struct Settings {
    float zoomFOV = 35;
    AnimationCurve zoomCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    float zoomTransitionDuration = 0.25f;
    float runFOV = 75;
    AnimationCurve runCurve = EaseOutCurve();
    float runTransitionDuration = 0.6f;
    float runReturnTransitionDuration = 0.4f;
  };
  Settings settings;

  /// Remembers the camera's field of view as the one to return to.
  void Init(Camera* cam, CameraInputData* data);
  /// Restarts the zoom transition from the current field of view towards the other target.
  void ChangeFOV(Behaviour& mono);
  /// Restarts the run transition: towards runFOV, or back to the initial one when returning.
  void ChangeRunFOV(bool returning, Behaviour& mono);

  float initFOV() const { return m_initFOV; }
  /// A new field of view to return to (the player's preference); a camera resting at the old
  /// one takes it at once.
  void SetInitFOV(float fov);

 private:
  /// Eases the field of view from its value at the start to the target over 1 / rate seconds;
  /// `curve` is one of this object's own curves.
  Routine Transition(float target, float rate, const AnimationCurve* curve);

  float m_initFOV = 60;
  CameraInputData* m_camInputData = nullptr;
  Ref<Camera> m_cam;
  RoutineId m_zoomRoutine = 0;
  RoutineId m_runRoutine = 0;
};

}  // namespace hb
