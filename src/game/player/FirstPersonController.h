#pragma once
// Moves the local player: walking, running, crouching, jumping, falling and sliding along slopes
// of the character capsule, the camera rig's crouch height, landing dip and head bob, the run field
// of view and strafe roll, and the third-person and hand animation parameters.
#include <optional>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RaycastHit.h"
#include "game/interaction/PlayerRay.h"
#include "game/player/HeadBob.h"
#include "game/player/HeadBobData.h"
#include "game/player/MovementInputData.h"
#include "game/player/PlayerDefaults.h"
#include "net/NetworkCalls.h"

namespace hb {

class CameraController;

class FirstPersonController : public Behaviour {
  HB_COMPONENT(FirstPersonController)
 public:
  MovementInputData* movementInputData = nullptr;
  HeadBobData* headBobData = nullptr;

  /// The designer values of the movement, as the player template plays them.
  struct Settings {
    float crouchSpeed = 1;
    float walkSpeed = 2;
    float runSpeed = 3.5f;
    float jumpSpeed = 5;
    float moveBackwardsSpeedPercent = 0.5f;
    float moveSideSpeedPercent = 0.75f;
    /// Minimum dot product of the movement direction and the facing for running.
    float canRunThreshold = 0.8f;
    AnimationCurve runTransitionCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);

    float crouchPercent = 0.6f;
    float crouchTransitionDuration = 0.35f;
    AnimationCurve crouchTransitionCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);

    float lowLandAmount = 0.06f;
    float highLandAmount = 0.25f;
    /// Seconds in the air above which a fall counts as long.
    float landTimer = 0.5f;
    float landDuration = 0.45f;
    /// Multiplied by the dip; shapes the landing motion of the camera rig.
    AnimationCurve landCurve = LandingDipCurve();

    // Gravity and the ground and wall tests. The ground test reaches 0.2 below the feet: enough
    // to stay grounded walking down a 40 degree slope with the player's capsule.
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
    /// Scales movement by the smoothed length of the input.
    bool experimental = false;
    float smoothInputMagnitudeSpeed = 5;

    /// Head bob, run field of view, strafe roll and landing motion.
    bool headBobIsOn = true;
  };
  Settings settings;

  /// The doll form switches the same four effects off.
  bool dollActive = false;

  Ref<Animator> tpsAnim;
  Ref<Animator> handAnim;
  Ref<PlayerRay> playerRay;

  /// Camera rig height when crouched (the doll form overwrites it).
  float m_crouchCamHeight = 0;
  /// The ground test of this frame (a sphere cast below the capsule).
  bool m_isGrounded = true;

  /// Stops a running crouch transition and starts one that toggles crouched and standing.
  void InvokeCrouchRoutine();
  /// Fires "jump" on this copy's third-person model; the RPC every peer runs when a player jumps.
  void JumpAnim();

  static void Declare(net::NetworkCalls& calls);

  /// Moving within the forward cone and not crouched.
  bool CanRun() const;

  float currentSpeed() const { return m_currentSpeed; }
  float finalSmoothCurrentSpeed() const { return m_finalSmoothCurrentSpeed; }
  Vec3 finalMoveDir() const { return m_finalMoveDir; }
  Vec3 finalMoveVector() const { return m_finalMoveVector; }
  bool hitWall() const { return m_hitWall; }
  float inAirTimer() const { return m_inAirTimer; }
  bool duringCrouchAnimation() const { return m_duringCrouchAnimation; }
  bool duringRunAnimation() const { return m_duringRunAnimation; }
  float initCamHeight() const { return m_initCamHeight; }
  float initHeight() const { return m_initHeight; }
  float crouchHeight() const { return m_crouchHeight; }
  const HeadBob* headBob() const { return m_headBob ? &*m_headBob : nullptr; }

  void Awake() override;
  void Update() override;

 private:
  MovementInputData& Data() const { return *movementInputData; }
  bool Frozen() const { return playerRay && playerRay->freeze; }
  void DriveAnimation();
  void TurnBody(float dt);
  void GroundAndWallTests();
  void SmoothInputAndSpeed(float dt);
  void ComputeMoveDirection();
  float TargetSpeed() const;
  void CameraEffects(float dt);
  void ScrollHeadBob(float dt);
  void HandleRunFOV();
  void ApplyGravityAndJump(float dt);
  void StartLanding();
  Routine CrouchRoutine();
  Routine LandingRoutine();

  Ref<CharacterController> m_characterController;
  Ref<GameObject> m_yawTransform;
  Ref<CameraController> m_cameraController;
  std::optional<HeadBob> m_headBob;

  Vec2 m_inputVector, m_smoothInputVector;
  Vec3 m_finalMoveDir, m_smoothFinalMoveDir, m_finalMoveVector;
  float m_currentSpeed = 0, m_smoothCurrentSpeed = 0, m_finalSmoothCurrentSpeed = 0;
  float m_walkRunSpeedDifference = 0;
  float m_finalRayLength = 0;
  bool m_hitWall = false;
  bool m_previouslyGrounded = true;
  float m_initHeight = 0, m_crouchHeight = 0;
  Vec3 m_initCenter, m_crouchCenter;
  float m_initCamHeight = 0, m_crouchStandHeightDifference = 0;
  bool m_duringCrouchAnimation = false, m_duringRunAnimation = false;
  float m_inAirTimer = 0, m_inputVectorMagnitude = 0, m_smoothInputVectorMagnitude = 0;
  RaycastHit m_hitInfo;
  RoutineId m_crouchRoutine = 0, m_landRoutine = 0;
};

}  // namespace hb
