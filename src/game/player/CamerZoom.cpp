/*
 * Moves the camera's field of view over time. ChangeFOV and ChangeRunFOV each stop their own
 * running routine, pick a target and start Transition, which eases there frame by frame from
 * wherever the view stands.
 */
#include "game/player/CamerZoom.h"

#include "engine/math/Mathf.h"
#include "game/player/FrameTime.h"

namespace hb {

void CamerZoom::Init(Camera* cam, CameraInputData* data) {
  m_cam = cam;
  m_camInputData = data;
  if (cam) m_initFOV = cam->fieldOfView;
}

// A zoomed camera keeps its view, and the next zoom out reads the new value.
void CamerZoom::SetInitFOV(float fov) {
  Camera* cam = m_cam.get();
  if (cam && cam->fieldOfView == m_initFOV) cam->fieldOfView = fov;
  m_initFOV = fov;
}

void CamerZoom::ChangeFOV(Behaviour& mono) {
  mono.StopRoutine(m_zoomRoutine);
  m_zoomRoutine = 0;
  if (!m_camInputData) return;
  bool zooming = m_camInputData->IsZooming();
  float target = zooming ? m_initFOV : settings.zoomFOV;
  // Flipped as the transition starts, so a call halfway through turns it back.
  m_camInputData->SetIsZooming(!zooming);
  m_zoomRoutine = mono.StartRoutine(Transition(target, 1.0f / settings.zoomTransitionDuration, &settings.zoomCurve));
}

void CamerZoom::ChangeRunFOV(bool returning, Behaviour& mono) {
  mono.StopRoutine(m_runRoutine);
  float rate = 1.0f / (returning ? settings.runReturnTransitionDuration : settings.runTransitionDuration);
  m_runRoutine = mono.StartRoutine(Transition(returning ? m_initFOV : settings.runFOV, rate, &settings.runCurve));
}

Routine CamerZoom::Transition(float target, float rate, const AnimationCurve* curve) {
  if (!m_cam) co_return;
  float start = m_cam->fieldOfView;
  for (float p = 0; p < 1;) {
    // A duration of 0.25 gives rate 4, so a 0.05 second frame adds 0.2.
    p += FrameTime() * rate;
    if (Camera* cam = m_cam.get()) cam->fieldOfView = Lerp(start, target, curve->Evaluate(p));
    co_await NextFrame();
  }
}

}  // namespace hb
