/*
 * Assembles the player's body, input, movement, footsteps and camera chain under one root and
 * copies the matching part of the tuning into each component. The shared head-bob and breathing
 * values go into world assets first; the parts are then created inside one build batch and wired
 * to each other by pointer. Creation order matters for input, which must precede movement, and for
 * the pitch object, which must be the yaw object's first child.
 */
#include "game/player/FirstPersonRig.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Render.h"
#include "game/player/CameraBreathing.h"
#include "game/player/CameraController.h"
#include "game/player/CameraQuality.h"
#include "game/player/FirstPersonController.h"
#include "game/player/HeadBobData.h"
#include "game/player/InputHandler.h"
#include "game/player/PlayerFootsteps.h"
#include "game/player/Sway.h"

namespace hb {

namespace {

GameObject* Child(World& world, GameObject& parent, const char* name, Vec3 localPosition) {
  GameObject* g = world.CreateObject(name, &parent.transform());
  g->transform().SetLocalPosition(localPosition);
  return g;
}

}  // namespace

void ApplySharedTuning(World& world, const FirstPersonTuning& t) {
  // These assets belong to the world, not to one rig, so building another rig with a different
  // tuning replaces the values for both.
  world.Asset<HeadBobData>().settings = t.headBob;
  world.Asset<PerlinNoiseData>() = t.breathing;
}

FirstPersonRig AddFirstPersonRig(World& world, GameObject& root, const FirstPersonTuning& t) {
  // The movement's Awake searches the children for the camera controller and measures the capsule
  // and yaw height, so waking it as soon as it is added would cache values from an unfinished rig.
  World::BuildBatch batch(world);  // every part wakes once the whole rig exists
  ApplySharedTuning(world, t);
  FirstPersonRig rig;

  rig.characterController = root.AddComponent<CharacterController>();
  rig.characterController->SetHeight(t.capsuleHeight);
  rig.characterController->SetRadius(t.capsuleRadius);
  rig.characterController->SetSkinWidth(t.skinWidth);
  rig.characterController->SetSlopeLimit(t.slopeLimit);
  rig.characterController->SetStepOffset(t.stepOffset);

  // Input is read before the controller moves (behaviours update in creation order).
  rig.inputHandler = root.AddComponent<InputHandler>();
  rig.inputHandler->settings = t.input;
  rig.fpsController = root.AddComponent<FirstPersonController>();
  rig.fpsController->settings = t.movement;
  rig.inputHandler->fpsController = rig.fpsController;

  rig.legs = Child(world, root, "Legs", {0, t.legRayHeight, 0});
  rig.footstepSource = root.AddComponent<AudioSource>();
  rig.footstepSource->spatialBlend = 1;
  rig.footsteps = root.AddComponent<PlayerFootsteps>();
  rig.footsteps->settings = t.footsteps;
  rig.footsteps->playerLegRayPos = rig.legs;
  rig.footsteps->playerAudioSource = rig.footstepSource;
  rig.footsteps->fpsController = rig.fpsController;

  // This local height becomes the standing camera height that the movement caches on waking and
  // returns to after a crouch.
  rig.yaw = Child(world, root, "CameraYaw", {0, t.eyeHeight, 0});
  rig.camController = rig.yaw->AddComponent<CameraController>();
  rig.camController->settings = t.look;
  rig.camController->cameraZoom.settings = t.zoom;
  rig.camController->cameraSway.settings = t.roll;
  rig.pitch = Child(world, *rig.yaw, "CameraPitch", {});
  rig.cameraObject = Child(world, *rig.pitch, "Camera", {});
  rig.cameraObject->SetTag("MainCamera");
  rig.camera = rig.cameraObject->AddComponent<Camera>();
  rig.camera->fieldOfView = t.fieldOfView;
  rig.cameraObject->AddComponent<CameraQuality>();
  rig.cameraObject->AddComponent<CameraBreathing>()->data = &world.Asset<PerlinNoiseData>();

  // Parented to the camera, so the hands follow its turn, tilt, bob and roll.
  rig.hands = Child(world, *rig.cameraObject, "Hands", t.handsPosition);
  Sway* sway = rig.hands->AddComponent<Sway>();
  sway->settings = t.handSway;
  return rig;
}

}  // namespace hb
