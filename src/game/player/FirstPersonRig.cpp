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

void TuneController(FirstPersonController& c, const FirstPersonTuning& t) {
  c.crouchSpeed = t.crouchSpeed;
  c.walkSpeed = t.walkSpeed;
  c.runSpeed = t.runSpeed;
  c.jumpSpeed = t.jumpSpeed;
  c.moveBackwardsSpeedPercent = t.moveBackwardsSpeedPercent;
  c.moveSideSpeedPercent = t.moveSideSpeedPercent;
  c.canRunThreshold = t.canRunThreshold;
  c.runTransitionCurve = t.runTransitionCurve;
  c.crouchPercent = t.crouchPercent;
  c.crouchTransitionDuration = t.crouchTransitionDuration;
  c.crouchTransitionCurve = t.crouchTransitionCurve;
  c.lowLandAmount = t.lowLandAmount;
  c.highLandAmount = t.highLandAmount;
  c.landTimer = t.landTimer;
  c.landDuration = t.landDuration;
  c.landCurve = t.landCurve;
  c.gravityMultiplier = t.gravityMultiplier;
  c.stickToGroundForce = t.stickToGroundForce;
  c.groundLayer = t.groundLayer;
  c.rayLength = t.rayLength;
  c.raySphereRadius = t.raySphereRadius;
  c.obstacleLayers = t.obstacleLayers;
  c.rayObstacleLength = t.rayObstacleLength;
  c.rayObstacleSphereRadius = t.rayObstacleSphereRadius;
  c.smoothRotateSpeed = t.smoothRotateSpeed;
  c.smoothInputSpeed = t.smoothInputSpeed;
  c.smoothVelocitySpeed = t.smoothVelocitySpeed;
  c.smoothFinalDirectionSpeed = t.smoothFinalDirectionSpeed;
  c.smoothHeadBobSpeed = t.smoothHeadBobSpeed;
  c.experimental = t.experimental;
  c.smoothInputMagnitudeSpeed = t.smoothInputMagnitudeSpeed;
  c.headBobIsOn = t.headBobIsOn;
}

void TuneLook(CameraController& c, const FirstPersonTuning& t) {
  c.sensitivity = t.sensitivity;
  c.smoothAmount = t.smoothAmount;
  c.lookAngleMinMax = t.lookAngleMinMax;
  CamerZoom& z = c.cameraZoom;
  z.zoomFOV = t.zoomFOV;
  z.zoomCurve = t.zoomCurve;
  z.zoomTransitionDuration = t.zoomTransitionDuration;
  z.runFOV = t.runFOV;
  z.runCurve = t.runCurve;
  z.runTransitionDuration = t.runTransitionDuration;
  z.runReturnTransitionDuration = t.runReturnTransitionDuration;
  CameraSwaying& s = c.cameraSway;
  s.swayAmount = t.swayAmount;
  s.swaySpeed = t.swaySpeed;
  s.returnSpeed = t.returnSpeed;
  s.changeDirectionMultiplier = t.changeDirectionMultiplier;
}

void TuneFootsteps(PlayerFootsteps& f, const FirstPersonTuning& t) {
  f.walkDelay = t.walkDelay;
  f.runDelay = t.runDelay;
  f.walkVolume = t.walkVolume;
  f.runVolume = t.runVolume;
  f.concrete = t.concreteSteps;
  f.grass = t.grassSteps;
  f.metal = t.metalSteps;
  f.wood = t.woodSteps;
}

GameObject* Child(World& world, GameObject& parent, const char* name, Vec3 localPosition) {
  GameObject* g = world.CreateObject(name, &parent.transform());
  g->transform().SetLocalPosition(localPosition);
  return g;
}

}  // namespace

void ApplySharedTuning(World& world, const FirstPersonTuning& t) {
  HeadBobData& bob = world.Asset<HeadBobData>();
  bob.xCurve = t.headBobXCurve;
  bob.yCurve = t.headBobYCurve;
  bob.xAmplitude = t.headBobXAmplitude;
  bob.yAmplitude = t.headBobYAmplitude;
  bob.xFrequency = t.headBobXFrequency;
  bob.yFrequency = t.headBobYFrequency;
  bob.runAmplitudeMultiplier = t.runAmplitudeMultiplier;
  bob.runFrequencyMultiplier = t.runFrequencyMultiplier;
  bob.crouchAmplitudeMultiplier = t.crouchAmplitudeMultiplier;
  bob.crouchFrequencyMultiplier = t.crouchFrequencyMultiplier;
  world.Asset<PerlinNoiseData>() = t.breathing;
}

FirstPersonRig AddFirstPersonRig(World& world, GameObject& root, const FirstPersonTuning& t) {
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
  rig.inputHandler->sens = t.sens;
  rig.inputHandler->invertY = t.invertY;
  rig.fpsController = root.AddComponent<FirstPersonController>();
  TuneController(*rig.fpsController, t);
  rig.inputHandler->fpsController = rig.fpsController;

  rig.legs = Child(world, root, "Legs", {0, t.legRayHeight, 0});
  rig.footstepSource = root.AddComponent<AudioSource>();
  rig.footstepSource->spatialBlend = 1;
  rig.footsteps = root.AddComponent<PlayerFootsteps>();
  TuneFootsteps(*rig.footsteps, t);
  rig.footsteps->playerLegRayPos = rig.legs;
  rig.footsteps->playerAudioSource = rig.footstepSource;
  rig.footsteps->fpsController = rig.fpsController;

  rig.yaw = Child(world, root, "CameraYaw", {0, t.eyeHeight, 0});
  rig.camController = rig.yaw->AddComponent<CameraController>();
  TuneLook(*rig.camController, t);
  rig.pitch = Child(world, *rig.yaw, "CameraPitch", {});
  rig.cameraObject = Child(world, *rig.pitch, "Camera", {});
  rig.cameraObject->SetTag("MainCamera");
  rig.camera = rig.cameraObject->AddComponent<Camera>();
  rig.camera->fieldOfView = t.fieldOfView;
  rig.cameraObject->AddComponent<CameraQuality>();
  rig.cameraObject->AddComponent<CameraBreathing>()->data = &world.Asset<PerlinNoiseData>();

  rig.hands = Child(world, *rig.cameraObject, "Hands", t.handsPosition);
  Sway* sway = rig.hands->AddComponent<Sway>();
  sway->amount = t.handSwayAmount;
  sway->maxAmount = t.handSwayMaxAmount;
  return rig;
}

}  // namespace hb
