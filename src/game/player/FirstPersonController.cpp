/*
 * Turns the shared movement input into capsule motion once per frame and drives the camera rig and
 * animators from the same state. Update smooths input, direction and speed, combines them into a
 * velocity, adds gravity or a jump, and moves the capsule last. Awake has to run first, because it
 * caches the standing and crouched measurements that the later steps read. Crouching and landing
 * run as routines across frames and write the yaw object's local position, which the head bob also
 * writes, so a flag keeps the bob away during a crouch transition.
 */
#include "game/player/FirstPersonController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "game/player/CameraController.h"
#include "net/NetworkView.h"

namespace hb {

namespace {
// The clamp keeps a long frame from overshooting: at rate 8 and a 0.2 s frame, t would be 1.6 and
// is cut to 1, landing exactly on the target.
Vec2 Lerp2(Vec2 a, Vec2 b, float t) { return a + (b - a) * Clamp01(t); }
}  // namespace

void FirstPersonController::Awake() {
  World& w = world();
  if (!movementInputData) movementInputData = &w.Asset<MovementInputData>();
  if (!headBobData) headBobData = &w.Asset<HeadBobData>();
  m_characterController = GetComponent<CharacterController>();
  m_cameraController = gameObject().GetComponentInChildren<CameraController>(true);
  m_yawTransform = m_cameraController ? &m_cameraController->gameObject() : nullptr;
  m_headBob.emplace(*headBobData, settings.moveBackwardsSpeedPercent, settings.moveSideSpeedPercent);

  // With the rig's default capsule (height 1.8, skin 0.04) the standing centre is at 0.94, the
  // crouched height is 1.08 with its centre at 0.58, and the difference is 0.72. Both centres keep
  // the bottom of the capsule one skin width above the object's origin.
  if (CharacterController* cc = m_characterController.get()) {
    float height = cc->height();
    cc->SetCenter({0, height * 0.5f + cc->skinWidth(), 0});
    m_initCenter = cc->center();
    m_initHeight = height;
    m_crouchHeight = height * settings.crouchPercent;
    m_crouchCenter = {0, height * settings.crouchPercent * 0.5f + cc->skinWidth(), 0};
    m_crouchStandHeightDifference = m_initHeight - m_crouchHeight;
  }
  if (GameObject* yaw = m_yawTransform.get()) m_initCamHeight = yaw->transform().localPosition().y;
  // The camera drops by as much as the capsule shrinks: from 1.6 to 0.88 with the default rig.
  m_crouchCamHeight = m_initCamHeight - m_crouchStandHeightDifference;
  // The cast starts at the capsule's centre, so the centre height is added to the reach: 0.1 +
  // 0.94 = 1.04, and the sphere's radius of 0.1 takes it to 0.2 below the feet.
  m_finalRayLength = settings.rayLength + m_initCenter.y;
  m_isGrounded = m_previouslyGrounded = true;
  m_inAirTimer = 0;
  m_headBob->SetCurrentStateHeight(m_initCamHeight);
  m_walkRunSpeedDifference = settings.runSpeed - settings.walkSpeed;
}

void FirstPersonController::Declare(net::NetworkCalls& calls) {
  calls.Rpc("JumpAnim", &FirstPersonController::JumpAnim, net::RpcTarget::All, net::ViewKind::PlayerObject);
}

// The default threshold of 0.8 allows about 37 degrees either side of the facing, so a settled 45
// degree diagonal on flat ground (dot product 0.71) does not run.
bool FirstPersonController::CanRun() const {
  Vec3 dir = m_smoothFinalMoveDir.Normalized();
  return Dot(dir, transform().forward()) >= settings.canRunThreshold && !Data().IsCrouching();
}

// The order matters: a step that reads a value a later step computes sees last frame's value (the
// speed smoothing reads last frame's target speed, the run cone and the wall test last frame's
// direction), and gravity and take-off follow the capsule's flag from its last move.
void FirstPersonController::Update() {
  float dt = world().time().deltaTime;
  DriveAnimation();
  // The ground test comes later in the frame, so m_isGrounded still holds the previous frame's
  // result here.
  if (Data().JumpClicked() && m_isGrounded && !Data().IsCrouching()) net::Rpc(*this, &FirstPersonController::JumpAnim);
  TurnBody(dt);
  CharacterController* cc = m_characterController.get();
  // Animation and body turning work without a capsule; the steps below use it unchecked and must
  // stay behind this return.
  if (!cc) return;
  GroundAndWallTests();
  SmoothInputAndSpeed(dt);
  m_smoothFinalMoveDir = Lerp(m_smoothFinalMoveDir, m_finalMoveDir, dt * settings.smoothFinalDirectionSpeed);
  ComputeMoveDirection();
  m_currentSpeed = TargetSpeed();
  float m = settings.experimental ? m_smoothInputVectorMagnitude : 1.0f;
  // Only x and z are rebuilt. The y component carries the fall speed from frame to frame, and
  // overwriting it here would cancel gravity.
  m_finalMoveVector.x = m * m_smoothFinalMoveDir.x * m_finalSmoothCurrentSpeed;
  m_finalMoveVector.z = m * m_smoothFinalMoveDir.z * m_finalSmoothCurrentSpeed;
  if (Data().CrouchClicked() && m_isGrounded) InvokeCrouchRoutine();
  if (!dollActive && settings.headBobIsOn) CameraEffects(dt);
  if (settings.experimental) {
    m_inputVectorMagnitude = m_inputVector.Magnitude();
    m_smoothInputVectorMagnitude =
        Lerp(m_smoothInputVectorMagnitude, m_inputVectorMagnitude, dt * settings.smoothInputMagnitudeSpeed);
  }
  ApplyGravityAndJump(dt);
  // The vector is a velocity, so it is scaled by the frame time to give this frame's displacement.
  cc->Move(m_finalMoveVector * dt);
  m_previouslyGrounded = m_isGrounded;
}

void FirstPersonController::DriveAnimation() {
  const MovementInputData& in = Data();
  Animator* tps = tpsAnim.get();
  Animator* hands = handAnim.get();
  if (m_isGrounded) {
    if (tps) {
      tps->SetBool("run", in.IsRunning());
      tps->SetFloat("vertical", in.InputVectorY());
      tps->SetFloat("horizontal", in.InputVectorX());
    }
    // The hands show the run only for nearly straight forward input, unlike the body model, which
    // follows the run flag alone. In the air the hands stop running while the body model keeps its
    // last values.
    if (hands) hands->SetBool("run", in.InputVectorY() > 0.9f && !in.IsCrouching() ? in.IsRunning() : false);
  } else if (hands) {
    hands->SetBool("run", false);
  }
  if (tps) tps->SetBool("crouch", in.IsCrouching());
  else world().log().Write("TPS ANIM IS NULL");
}

void FirstPersonController::JumpAnim() {
  if (Animator* tps = tpsAnim.get()) tps->SetTrigger("jump");
  else world().log().Write("TPS ANIM IS NULL");
}

void FirstPersonController::TurnBody(float dt) {
  GameObject* yaw = m_yawTransform.get();
  if (!yaw || Frozen()) return;
  Transform& body = transform();
  // The yaw object leads and the body catches up with its world rotation, so movement based on the
  // body's forward axis lags slightly behind the look.
  body.SetRotation(Slerp(body.rotation(), yaw->transform().rotation(), dt * settings.smoothRotateSpeed));
}

void FirstPersonController::GroundAndWallTests() {
  Vec3 origin = transform().position() + m_characterController->center();
  m_isGrounded = Physics::SphereCast(origin, settings.raySphereRadius, Vec3::Down(), m_hitInfo, m_finalRayLength, settings.groundLayer);
  // Without input there is no direction worth testing, so an idle player next to a wall does not
  // count as hitting it.
  if (Data().HasInput()) {
    RaycastHit wall;
    Vec3 dir = m_smoothFinalMoveDir.Normalized();
    m_hitWall = Physics::SphereCast(origin, settings.rayObstacleSphereRadius, dir, wall, settings.rayObstacleLength, settings.obstacleLayers);
  } else {
    m_hitWall = false;
  }
}

void FirstPersonController::SmoothInputAndSpeed(float dt) {
  m_inputVector = Data().InputVector().Normalized();
  m_smoothInputVector = Lerp2(m_smoothInputVector, m_inputVector, dt * settings.smoothInputSpeed);
  m_smoothCurrentSpeed = Lerp(m_smoothCurrentSpeed, m_currentSpeed, dt * settings.smoothVelocitySpeed);
  if (Data().IsRunning() && CanRun()) {
    // Maps the smoothed speed between walk and run onto the curve and back: at 3.5 t is 1, and 1 x
    // 1.5 + 2 gives 3.5 again. The curve alters only the way between the two ends.
    float t = InverseLerp(settings.walkSpeed, settings.runSpeed, m_smoothCurrentSpeed);
    m_finalSmoothCurrentSpeed = settings.runTransitionCurve.Evaluate(t) * m_walkRunSpeedDifference + settings.walkSpeed;
  } else {
    m_finalSmoothCurrentSpeed = m_smoothCurrentSpeed;
  }
}

void FirstPersonController::ComputeMoveDirection() {
  Transform& body = transform();
  Vec3 d = body.forward() * m_smoothInputVector.y + body.right() * m_smoothInputVector.x;
  // The normal comes from this frame's ground cast, so GroundAndWallTests must run before this
  // step.
  if (m_isGrounded) d = ProjectOnPlane(d, m_hitInfo.normal);  // follow the slope underfoot
  m_finalMoveDir = d;
}

float FirstPersonController::TargetSpeed() const {
  const MovementInputData& in = Data();
  float speed = in.IsRunning() && CanRun() ? settings.runSpeed : settings.walkSpeed;
  // Later rules override earlier ones: crouching beats running, and no input beats both. The
  // direction factors then scale what is left, so walking backwards gives 2 x 0.5 = 1 and
  // crouching sideways 1 x 0.75 = 0.75.
  if (in.IsCrouching()) speed = settings.crouchSpeed;
  if (!in.HasInput()) speed = 0;
  // Only exactly backwards or exactly sideways input is slowed.
  if (in.InputVectorY() == -1.0f) speed *= settings.moveBackwardsSpeedPercent;
  if (in.InputVectorX() != 0.0f && in.InputVectorY() == 0.0f) speed *= settings.moveSideSpeedPercent;
  return speed;
}

void FirstPersonController::CameraEffects(float dt) {
  ScrollHeadBob(dt);
  HandleRunFOV();
  if (CameraController* cam = m_cameraController.get())
    cam->HandleSway({m_smoothInputVector.x, m_smoothInputVector.y, 0}, Data().InputVectorX());
  // Compares this frame's ground test with the last one, so the dip starts only on the frame
  // contact returns.
  if (!m_previouslyGrounded && m_isGrounded) StartLanding();
}

void FirstPersonController::ScrollHeadBob(float dt) {
  GameObject* yaw = m_yawTransform.get();
  const MovementInputData& in = Data();
  bool moving = in.HasInput() && m_isGrounded && !m_hitWall;
  if (moving) {
    // The crouch routine is moving the rig's height; a second writer here would pull against it.
    if (m_duringCrouchAnimation) return;
    m_headBob->ScrollHeadBob(in.IsRunning() && CanRun(), in.IsCrouching(), in.InputVector());
  } else {
    if (!m_headBob->Resetted()) m_headBob->ResetHeadBob();
    if (m_duringCrouchAnimation) return;
  }
  if (!yaw) return;
  // The bob offset is added to the standing or crouched height; when not moving, the rig eases
  // back to that bare height.
  Vec3 target = Vec3{0, m_headBob->CurrentStateHeight(), 0} + (moving ? m_headBob->FinalOffset() : Vec3{});
  Transform& t = yaw->transform();
  t.SetLocalPosition(Lerp(t.localPosition(), target, dt * settings.smoothHeadBobSpeed));
}

// The widening restarts on every frame the stick is pushed to run; the camera's transition begins
// from the current field of view each time, so it approaches without a jump.
void FirstPersonController::HandleRunFOV() {
  CameraController* cam = m_cameraController.get();
  if (!cam) return;
  const MovementInputData& in = Data();
  if (in.HasInput() && m_isGrounded && !m_hitWall) {
    if (in.RunClicked() && CanRun()) {
      m_duringRunAnimation = true;
      cam->ChangeRunFOV(false);
    }
    // Covers a run that becomes possible without a new click, such as turning into the forward
    // cone with run already held. The flag keeps it from restarting every frame.
    if (in.IsRunning() && CanRun() && !m_duringRunAnimation) {
      m_duringRunAnimation = true;
      cam->ChangeRunFOV(false);
    }
  }
  if ((in.RunReleased() || !in.HasInput() || m_hitWall) && m_duringRunAnimation) {
    m_duringRunAnimation = false;
    cam->ChangeRunFOV(true);
  }
}

void FirstPersonController::ApplyGravityAndJump(float dt) {
  // Gravity and take-off follow the capsule's own grounded flag from its last move.
  if (m_characterController->isGrounded()) {
    m_inAirTimer = 0;
    // Replaces the accumulated fall speed with a constant downward push that holds the capsule to
    // the ground. Walking off an edge therefore starts the fall at this speed, not at zero.
    m_finalMoveVector.y = -settings.stickToGroundForce;
    if (Data().JumpClicked() && !Data().IsCrouching()) {
      m_finalMoveVector.y = settings.jumpSpeed;
      m_isGrounded = false;
      m_previouslyGrounded = true;
    }
  } else {
    m_inAirTimer += dt;
    m_finalMoveVector += Physics::gravity() * settings.gravityMultiplier * dt;
  }
}

void FirstPersonController::InvokeCrouchRoutine() {
  // The crouch flag flips as soon as a transition starts, so interrupting one reverses it from the
  // height reached so far, again over the full duration.
  StopRoutine(m_crouchRoutine);
  m_crouchRoutine = StartRoutine(CrouchRoutine());
}

Routine FirstPersonController::CrouchRoutine() {
  m_duringCrouchAnimation = true;
  float p = 0;
  float rate = 1.0f / settings.crouchTransitionDuration;
  Ref<CharacterController> cc = m_characterController;
  Ref<GameObject> yaw = m_yawTransform;
  float startHeight = cc ? cc->height() : m_initHeight;
  Vec3 startCenter = cc ? cc->center() : m_initCenter;
  Vec3 startCam = yaw ? yaw->transform().localPosition() : Vec3{};
  bool wasCrouching = Data().IsCrouching();
  float targetHeight = wasCrouching ? m_initHeight : m_crouchHeight;
  Vec3 targetCenter = wasCrouching ? m_initCenter : m_crouchCenter;
  float targetCam = wasCrouching ? m_initCamHeight : m_crouchCamHeight;
  Data().SetIsCrouching(!wasCrouching);
  // Gives the head bob the same end height as the transition; otherwise it would drag the rig back
  // once the routine finishes.
  m_headBob->SetCurrentStateHeight(wasCrouching ? m_initCamHeight : m_crouchCamHeight);
  // The test precedes the step, so the last pass has p at 1 or more. At 0.02 s per frame and 0.35
  // s duration, that takes 18 passes.
  while (p < 1) {
    p += world().time().deltaTime * rate;
    float c = settings.crouchTransitionCurve.Evaluate(p);
    // Looked up again on each pass, because the object may disappear between frames.
    if (CharacterController* capsule = cc.get()) {
      capsule->SetHeight(Lerp(startHeight, targetHeight, c));
      capsule->SetCenter(Lerp(startCenter, targetCenter, c));
    }
    if (GameObject* y = yaw.get())
      y->transform().SetLocalPosition({startCam.x, Lerp(startCam.y, targetCam, c), startCam.z});
    co_await NextFrame();
  }
  m_duringCrouchAnimation = false;
}

void FirstPersonController::StartLanding() {
  StopRoutine(m_landRoutine);
  m_landRoutine = StartRoutine(LandingRoutine());
}

Routine FirstPersonController::LandingRoutine() {
  float p = 0;
  float rate = 1.0f / settings.landDuration;
  Ref<GameObject> yaw = m_yawTransform;
  Vec3 start = yaw ? yaw->transform().localPosition() : Vec3{};
  // The air time of the fall that just ended; the gravity step clears it later this frame.
  float dip = m_inAirTimer > settings.landTimer ? settings.highLandAmount : settings.lowLandAmount;
  // Offsets are taken from the height at touchdown, scaled by 0.25 after more than 0.5 s in the
  // air and by 0.06 otherwise.
  while (p < 1) {
    p += world().time().deltaTime * rate;
    if (GameObject* y = yaw.get())
      y->transform().SetLocalPosition({start.x, start.y + settings.landCurve.Evaluate(p) * dip, start.z});
    co_await NextFrame();
  }
}

}  // namespace hb
