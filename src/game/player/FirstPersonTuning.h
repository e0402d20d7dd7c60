#pragma once
// Every designer value of the first-person rig in one place. The defaults are tuned for a touch
// joystick (axes in [-1, 1]) and a mouse mapped onto the same look axes, at a 1.8 m tall body.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Layers.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vec.h"
#include "game/player/PerlinNoiseData.h"

namespace hb {

/// A curve that leaves its start at full speed and settles flat on its end value. Transitions that
/// are restarted every frame (the run field of view) need the steep start to get anywhere.
AnimationCurve EaseOutCurve();
/// A dip from 0 down to -1 and back to 0 over [0, 1]: the landing motion, scaled by the dip.
AnimationCurve LandingDipCurve();
/// One smooth wave over [0, 1] from 0 up to 1, down to -1 and back, repeating.
AnimationCurve LoopingWave();
/// Every layer but "Player", the owning peer's own body: the ground and wall tests start inside the
/// player's capsule, and leaving it out of the mask keeps each test cheap.
LayerMask AllButLocalPlayer();
/// Named step clips "footstep_<surface>_<n>" for the client's sound synthesis.
std::vector<AudioClip> FootstepClips(const std::string& surface, int count);

struct FirstPersonTuning {
  // Body capsule.
  float capsuleHeight = 1.8f;
  float capsuleRadius = 0.35f;
  float skinWidth = 0.04f;
  float slopeLimit = 45;
  float stepOffset = 0.3f;
  /// Camera rig (yaw object) height above the feet when standing.
  float eyeHeight = 1.6f;

  // Speeds (units per second) and their factors.
  float walkSpeed = 2;
  float runSpeed = 3.5f;
  float crouchSpeed = 1;
  float jumpSpeed = 5;
  float moveBackwardsSpeedPercent = 0.5f;
  float moveSideSpeedPercent = 0.75f;
  float canRunThreshold = 0.8f;
  AnimationCurve runTransitionCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);

  // Crouch and landing.
  float crouchPercent = 0.6f;
  float crouchTransitionDuration = 0.35f;
  AnimationCurve crouchTransitionCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
  float lowLandAmount = 0.06f;
  float highLandAmount = 0.25f;
  float landTimer = 0.5f;
  float landDuration = 0.45f;
  AnimationCurve landCurve = LandingDipCurve();

  // Gravity and the ground and wall tests. The ground test reaches 0.2 below the feet: enough to
  // stay grounded walking down a 40 degree slope with this capsule.
  float gravityMultiplier = 2.5f;
  float stickToGroundForce = 5;
  LayerMask groundLayer = AllButLocalPlayer();
  float rayLength = 0.1f;
  float raySphereRadius = 0.1f;
  LayerMask obstacleLayers = AllButLocalPlayer();
  /// Reaches a little past the capsule's side, so walking into a wall stops the head bob.
  float rayObstacleLength = 0.3f;
  float rayObstacleSphereRadius = 0.15f;

  // Smoothing rates (per second).
  float smoothRotateSpeed = 20;
  float smoothInputSpeed = 8;
  float smoothVelocitySpeed = 6;
  float smoothFinalDirectionSpeed = 10;
  float smoothHeadBobSpeed = 12;
  bool experimental = false;
  float smoothInputMagnitudeSpeed = 5;
  bool headBobIsOn = true;

  // Head bob: one vertical dip per footstep, one sideways sway per two.
  AnimationCurve headBobXCurve = LoopingWave();
  AnimationCurve headBobYCurve = LoopingWave();
  float headBobXAmplitude = 0.025f;
  float headBobYAmplitude = 0.035f;
  float headBobXFrequency = 1;
  float headBobYFrequency = 2;
  float runAmplitudeMultiplier = 1.4f;
  float runFrequencyMultiplier = 1.5f;
  float crouchAmplitudeMultiplier = 0.6f;
  float crouchFrequencyMultiplier = 0.6f;

  // Look: full stick deflection turns sens x 0.025 x sensitivity degrees per second (180 and 120).
  float sens = 4;
  bool invertY = false;
  Vec2 sensitivity{1800, 1200};
  Vec2 smoothAmount{18, 18};
  Vec2 lookAngleMinMax{-80, 80};

  // Field of view.
  float fieldOfView = 65;
  float zoomFOV = 35;
  AnimationCurve zoomCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
  float zoomTransitionDuration = 0.25f;
  float runFOV = 75;
  AnimationCurve runCurve = EaseOutCurve();
  float runTransitionDuration = 0.6f;
  float runReturnTransitionDuration = 0.4f;

  // Strafe roll of the camera (degrees at full sway).
  float swayAmount = 2;
  float swaySpeed = 2.5f;
  float returnSpeed = 5;
  float changeDirectionMultiplier = 3;

  // Breathing of the camera: a slow drift of its local position.
  PerlinNoiseData breathing{TransformTarget::Position, 0.02f, 0.35f};

  // Hands: local position under the camera and their lag behind the pointer.
  Vec3 handsPosition{0, -0.05f, 0.1f};
  float handSwayAmount = 0.055f;
  float handSwayMaxAmount = 0.09f;

  // Footsteps: paced by delay; volumes before the surface factor.
  float walkDelay = 0.5f;
  float runDelay = 0.33f;
  float walkVolume = 0.6f;
  float runVolume = 0.9f;
  /// Height of the footstep ray's origin above the feet (it reaches 0.8 down).
  float legRayHeight = 0.3f;
  std::vector<AudioClip> concreteSteps = FootstepClips("concrete", 4);
  std::vector<AudioClip> grassSteps = FootstepClips("grass", 4);
  std::vector<AudioClip> metalSteps = FootstepClips("metal", 4);
  std::vector<AudioClip> woodSteps = FootstepClips("wood", 4);
};

}  // namespace hb
