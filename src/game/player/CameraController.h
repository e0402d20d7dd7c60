#pragma once
// First-person look on the yaw object of the camera rig: turns the yaw object about the vertical
// axis and tilts its first child (the pitch object), with smoothing and a pitch limit. Runs late
// in the frame, after the movement has turned the body. Owns the zoom and the strafe roll.
#include "engine/core/Behaviour.h"
#include "engine/render/Render.h"
#include "game/player/CamerZoom.h"
#include "game/player/CameraInputData.h"
#include "game/player/CameraSwaying.h"

namespace hb {

class CameraController : public Behaviour {
  HB_COMPONENT(CameraController)
 public:
  CameraInputData* camInputData = nullptr;
  CamerZoom cameraZoom;
  CameraSwaying cameraSway;
  struct Settings {
    /// Degrees per second per unit of look input: x for yaw, y for pitch. Full stick deflection
    /// turns 4 x 0.025 x these (180 and 120 degrees per second) with the input handler's default.
    Vec2 sensitivity{1800, 1200};
    /// Smoothing rates for yaw (x) and pitch (y).
    Vec2 smoothAmount{18, 18};
    /// Lower (x) and upper (y) pitch limit in degrees.
    Vec2 lookAngleMinMax{-80, 80};
  };
  Settings settings;

  void ChangeRunFOV(bool returning) { cameraZoom.ChangeRunFOV(returning, *this); }
  void HandleSway(Vec3 inputVector, float rawXInput) { cameraSway.SwayPlayer(inputVector, rawXInput); }

  float yaw() const { return m_yaw; }
  float pitch() const { return m_pitch; }
  float desiredPitch() const { return m_desiredPitch; }
  Camera* camera() const { return m_cam.get(); }

  void Awake() override;
  void LateUpdate() override;

 private:
  float m_yaw = 0, m_pitch = 0;
  float m_desiredYaw = 0, m_desiredPitch = 0;
  Ref<GameObject> m_pitchTranform;
  Ref<Camera> m_cam;
};

}  // namespace hb
