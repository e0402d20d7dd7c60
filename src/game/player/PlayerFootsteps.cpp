/*
 * Each frame casts a ray down for the ground and its tag, derives speed from the distance moved,
 * and decides from both between walking, running and neither. The footsfx flag is the gate: Update
 * closes it on starting a Step, and the routine opens it again after its delay, which paces the
 * sounds.
 */
#include "game/player/PlayerFootsteps.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/player/FirstPersonController.h"

namespace hb {

namespace {
constexpr float kGroundRayLength = 0.8f;
constexpr float kWalkMinSpeed = 0.6f;
constexpr float kRunMinSpeed = 2.5f;
constexpr float kCrouchFactor = 0.25f;
}  // namespace

void PlayerFootsteps::Update() {
  MeasureGround();
  // Measured in the air too, so oldPosition stays current and a landing does not read as one huge
  // speed.
  MeasureSpeed();
  if (!playerOnGround) {
    playerIsWalking = playerIsRunning = false;
    return;
  }
  // Exactly the run threshold is neither walking nor running.
  playerIsWalking = speedPerSec > kWalkMinSpeed && speedPerSec < kRunMinSpeed;
  playerIsRunning = speedPerSec > kRunMinSpeed;
  if (footsfx && (playerIsWalking || playerIsRunning)) {
    StartRoutine(playerIsWalking ? Step(settings.walkDelay, settings.walkVolume) : Step(settings.runDelay, settings.runVolume));
    footsfx = false;
  }
}

void PlayerFootsteps::MeasureGround() {
  GameObject* legs = playerLegRayPos.get();
  Vec3 origin = legs ? legs->transform().position() : transform().position();
  RaycastHit hit;
  playerOnGround = Physics::Raycast(origin, Vec3::Down(), hit, kGroundRayLength);
  GameObject* ground = playerOnGround ? hit.gameObject() : nullptr;
  groundTag = ground ? ground->tag() : std::string();
}

// The speed every peer observes, whether the copy is moved by its controller or by the network.
// The first frame measures from the world origin.
void PlayerFootsteps::MeasureSpeed() {
  Vec3 position = transform().position();
  float dt = world().time().deltaTime;
  // Moving 0.03 in 0.02 s gives 1.5, a walk. A frame of zero length keeps the last speed instead
  // of dividing by zero.
  if (dt > 0) speedPerSec = Distance(oldPosition, position) / dt;
  oldPosition = position;
}

const std::vector<AudioClip>& PlayerFootsteps::SurfaceClips(float& factor) const {
  // Metal, wood and concrete share this factor; a tag not listed here, or no ground object, falls
  // back to concrete.
  factor = 0.35f;
  if (groundTag == "grass") {
    factor = 0.5f;
    return settings.grass;
  }
  if (groundTag == "metal") return settings.metal;
  if (groundTag == "wood") return settings.wood;
  return settings.concrete;
}

Routine PlayerFootsteps::Step(float delay, float volume) {
  float factor = 0;
  const std::vector<AudioClip>& clips = SurfaceClips(factor);
  FirstPersonController* fps = fpsController.get();
  Animator* model = fps ? fps->tpsAnim.get() : nullptr;
  // Without a shown model there is no body to hear.
  if (model) {
    // Replaces the surface factor rather than multiplying it: a walking step on grass drops from
    // 0.6 x 0.5 = 0.3 to 0.6 x 0.25 = 0.15.
    if (model->GetBool("crouch")) factor = kCrouchFactor;
    AudioSource* source = playerAudioSource.get();
    if (source && !clips.empty()) {
      const AudioClip& clip = clips[static_cast<size_t>(world().random().Range(0, static_cast<int>(clips.size())))];
      source->PlayOneShot(clip, volume * factor);
    }
  }
  // Reached even when nothing was played, so a missing model or source cannot leave the gate
  // closed.
  co_await Wait(delay);
  footsfx = true;
}

}  // namespace hb
