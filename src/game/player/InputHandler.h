#pragma once
// Reads the local player's touch joystick, buttons and pointer into the shared input records each
// frame: look and zoom first, then movement. Active on the owning peer only.
#include "engine/core/Behaviour.h"
#include "game/interaction/PlayerRay.h"
#include "game/player/CameraInputData.h"
#include "game/player/MovementInputData.h"

namespace hb {

class FirstPersonController;

class InputHandler : public Behaviour {
  HB_COMPONENT(InputHandler)
 public:
  CameraInputData* cameraInputData = nullptr;
  MovementInputData* movementInputData = nullptr;
  /// Its freeze flag stops look and movement input.
  Ref<PlayerRay> playerRay;
  /// The jump button stands a crouched player up through it.
  Ref<FirstPersonController> fpsController;
  struct Settings {
    /// Look sensitivity: look input = stick axis x sens x 0.025.
    float sens = 4;
    bool invertY = false;
  };
  Settings settings;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool Frozen() const { return playerRay && playerRay->freeze; }
  void ReadCamera();
  void ReadMovement();
};

}  // namespace hb
