#pragma once
// Every designer value of the first-person rig in one place: the rig's own layout, and the
// settings of each of its components, whose defaults are the values the player template plays.
// The defaults are tuned for a touch joystick (axes in [-1, 1]) and a mouse mapped onto the same
// look axes, at a 1.8 m tall body.
#include "engine/math/Vec.h"
#include "game/player/CamerZoom.h"
#include "game/player/CameraController.h"
#include "game/player/CameraSwaying.h"
#include "game/player/FirstPersonController.h"
#include "game/player/HeadBobData.h"
#include "game/player/InputHandler.h"
#include "game/player/PerlinNoiseData.h"
#include "game/player/PlayerFootsteps.h"
#include "game/player/Sway.h"

namespace hb {

struct FirstPersonTuning {
  // Body capsule.
  float capsuleHeight = 1.8f;
  float capsuleRadius = 0.35f;
  float skinWidth = 0.04f;
  float slopeLimit = 45;
  float stepOffset = 0.3f;
  /// Camera rig (yaw object) height above the feet when standing.
  float eyeHeight = 1.6f;

  FirstPersonController::Settings movement;
  HeadBobData::Settings headBob;
  InputHandler::Settings input;
  CameraController::Settings look;

  float fieldOfView = 65;
  CamerZoom::Settings zoom;
  /// Strafe roll of the camera.
  CameraSwaying::Settings roll;
  /// Breathing of the camera: a slow drift of its local position.
  PerlinNoiseData breathing{TransformTarget::Position, 0.02f, 0.35f};

  /// Hands: local position under the camera and their lag behind the pointer.
  Vec3 handsPosition{0, -0.05f, 0.1f};
  Sway::Settings handSway;

  PlayerFootsteps::Settings footsteps;
  /// Height of the footstep ray's origin above the feet (it reaches 0.8 down).
  float legRayHeight = 0.3f;
};

}  // namespace hb
