#pragma once
// Footstep sounds from how fast the player object is seen to move and what it stands on. Runs on
// every copy, remote ones included, so every peer hears every player without network traffic.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "game/player/PlayerDefaults.h"

namespace hb {

class FirstPersonController;

class PlayerFootsteps : public Behaviour {
  HB_COMPONENT(PlayerFootsteps)
 public:
  /// Steps are paced by delay; volumes are before the surface factor.
  struct Settings {
    float walkDelay = 0.5f;
    float runDelay = 0.33f;
    float walkVolume = 0.6f;
    float runVolume = 0.9f;
    std::vector<AudioClip> concrete = FootstepClips("concrete", 4);
    std::vector<AudioClip> grass = FootstepClips("grass", 4);
    std::vector<AudioClip> metal = FootstepClips("metal", 4);
    std::vector<AudioClip> wood = FootstepClips("wood", 4);
  };
  Settings settings;
  /// Origin of the ground ray, at the legs.
  Ref<GameObject> playerLegRayPos;
  Ref<AudioSource> playerAudioSource;
  /// Gives the third-person model, whose "crouch" quiets the steps.
  Ref<FirstPersonController> fpsController;

  float speedPerSec = 0;
  Vec3 oldPosition;
  bool playerIsWalking = false, playerIsRunning = false, playerOnGround = false;
  /// Ready to start the next step.
  bool footsfx = true;
  std::string groundTag;

  void Update() override;

 private:
  void MeasureGround();
  void MeasureSpeed();
  Routine Step(float delay, float volume);
  /// The clips and the volume factor of the surface under the legs.
  const std::vector<AudioClip>& SurfaceClips(float& factor) const;
};

}  // namespace hb
