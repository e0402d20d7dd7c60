/*
 * Turns look input into smoothed rotation, yaw on this object and pitch on its first child. Awake
 * finds the parts and sets up the zoom and sway helpers; LateUpdate gathers input into desired
 * angles and eases the real ones towards them.
 */
#include "game/player/CameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace hb {

void CameraController::Awake() {
  if (!camInputData) camInputData = &world().Asset<CameraInputData>();
  Transform& yaw = transform();
  m_pitchTranform = yaw.childCount() > 0 ? &yaw.GetChild(0)->gameObject() : nullptr;
  m_cam = gameObject().GetComponentInChildren<Camera>(true);
  // Must run before any SetInitFOV, because Init overwrites the view to return to with the
  // camera's own.
  cameraZoom.Init(m_cam.get(), camInputData);
  cameraSway.Init(m_cam ? &m_cam->transform() : nullptr);
}

void CameraController::LateUpdate() {
  if (!camInputData) return;
  float dt = world().time().deltaTime;
  Vec2 look = camInputData->InputVector();
  // Turning on from 350 by 20 gives 370, so the easing covers 20 degrees; a wrapped 10 would send
  // it back through 340.
  m_desiredYaw += look.x * settings.sensitivity.x * dt;
  m_desiredPitch -= look.y * settings.sensitivity.y * dt;
  // Limiting the desired angle stops input past the limit from piling up and having to be undone
  // first.
  m_desiredPitch = Clamp(m_desiredPitch, settings.lookAngleMinMax.x, settings.lookAngleMinMax.y);
  // The yaw is never wrapped, so the smoothing never swings the long way round.
  m_yaw = Lerp(m_yaw, m_desiredYaw, settings.smoothAmount.x * dt);
  m_pitch = Lerp(m_pitch, m_desiredPitch, settings.smoothAmount.y * dt);
  transform().SetRotation(Quat::Euler(0, m_yaw, 0));
  if (GameObject* pitch = m_pitchTranform.get()) pitch->transform().SetLocalRotation(Quat::Euler(m_pitch, 0, 0));
  if (camInputData->ZoomClicked() || camInputData->ZoomReleased()) cameraZoom.ChangeFOV(*this);
}

}  // namespace hb
