#include "game/player/InputHandler.h"

#include "engine/core/World.h"
#include "game/player/FirstPersonController.h"

namespace hb {

namespace {
constexpr float kLookScale = 0.025f;
/// Stick pushed forward at least this far runs.
constexpr float kRunThreshold = 0.7f;
}  // namespace

void InputHandler::Awake() {
  if (!cameraInputData) cameraInputData = &world().Asset<CameraInputData>();
  if (!movementInputData) movementInputData = &world().Asset<MovementInputData>();
  if (!fpsController) fpsController = GetComponent<FirstPersonController>();
}

void InputHandler::Start() {
  cameraInputData->ResetInput();
  movementInputData->ResetInput();
}

void InputHandler::Update() {
  ReadCamera();
  ReadMovement();
}

// The zoom button is read even while frozen: the zoom flips with each press and each release, so
// a lost edge would swap zoomed and unzoomed from then on.
void InputHandler::ReadCamera() {
  CameraInputData& cam = *cameraInputData;
  const Input& in = world().input();
  cam.SetZoomClicked(in.GetMouseButtonDown(1));
  cam.SetZoomReleased(in.GetMouseButtonUp(1));
  if (Frozen()) {
    cam.SetInputVector({0, 0});
    return;
  }
  float x = in.GetAxis("MouseX") * settings.sens * kLookScale;
  float y = in.GetAxis("MouseY") * settings.sens * kLookScale;
  cam.SetInputVector({x, settings.invertY ? -y : y});
}

// While frozen the one-frame presses are cleared: kept over the freeze, a jump or crouch press
// would act again on every frozen frame.
void InputHandler::ReadMovement() {
  MovementInputData& move = *movementInputData;
  if (Frozen()) {
    move.SetInputVector({0, 0});
    move.SetJumpClicked(false);
    move.SetCrouchClicked(false);
    return;
  }
  const Input& in = world().input();
  float vertical = in.GetAxis("Vertical");
  move.SetInputVector({in.GetAxis("Horizontal"), vertical});
  move.SetRunClicked(vertical >= kRunThreshold);
  move.SetRunReleased(!move.RunClicked());
  move.SetIsRunning(move.RunClicked());
  bool jumpDown = in.GetButtonDown("jump");
  // A jump press while crouched is not kept for later: it stands the player up (below).
  move.SetJumpClicked(!move.IsCrouching() && jumpDown);
  move.SetCrouchClicked(in.GetButtonDown("crouch"));
  FirstPersonController* fps = fpsController.get();
  if (fps && fps->m_isGrounded && move.IsCrouching() && jumpDown) fps->InvokeCrouchRoutine();
}

}  // namespace hb
