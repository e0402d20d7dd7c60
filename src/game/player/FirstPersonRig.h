#pragma once
// Puts the whole first-person rig on a player root, with every designer value from one tuning:
//
//   root        CharacterController, InputHandler, FirstPersonController, AudioSource, PlayerFootsteps
//   ├ Legs      origin of the footstep ray
//   └ CameraYaw CameraController            (turns; carries head bob, crouch and landing height)
//     └ CameraPitch                         (tilts; the first child, as the look expects)
//       └ Camera  Camera, CameraQuality, CameraBreathing
//         └ Hands Sway                      (parent of the hand models and held items)
//
// The components take the shared input and head-bob assets of the world. The caller adds the
// PlayerRay and animation controllers and sets fpsController->tpsAnim / handAnim / playerRay and
// inputHandler->playerRay; remote copies switch the local-only parts off (player set-up).
#include "engine/core/World.h"
#include "game/player/FirstPersonTuning.h"

namespace hb {

class AudioSource;
class Camera;
class CameraController;
class CharacterController;
class FirstPersonController;
class InputHandler;
class PlayerFootsteps;

struct FirstPersonRig {
  CharacterController* characterController = nullptr;
  InputHandler* inputHandler = nullptr;
  FirstPersonController* fpsController = nullptr;
  PlayerFootsteps* footsteps = nullptr;
  AudioSource* footstepSource = nullptr;
  GameObject* legs = nullptr;
  GameObject* yaw = nullptr;
  CameraController* camController = nullptr;
  GameObject* pitch = nullptr;
  GameObject* cameraObject = nullptr;
  Camera* camera = nullptr;
  GameObject* hands = nullptr;
};

/// Builds the rig under `root` (which should be awake only after the call, e.g. inside a template
/// builder or a World::BuildBatch, so every component starts from the tuned values).
FirstPersonRig AddFirstPersonRig(World& world, GameObject& root, const FirstPersonTuning& tuning = {});

/// Writes the tuning's head-bob and breathing shapes into the world's shared assets.
void ApplySharedTuning(World& world, const FirstPersonTuning& tuning);

}  // namespace hb
