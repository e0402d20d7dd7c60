#pragma once
// The storm: the thunder clap and the lightning flash when it starts, the rain falling in the yard
// a moment later, and the rain's sound, louder outdoors than indoors, fading in and out. The room
// host starts and stops it for everyone; whether the local player is indoors is this peer's own.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace hb {

class AudioSource;

class RainParticles : public Behaviour {
  HB_COMPONENT(RainParticles)
 public:
  /// From the thunder to the rain's particles, and from those to its sound.
  static constexpr float kFlashToRain = 3, kRainToSound = 0.5f;

  bool rainOn = false;
  bool rainInside = false;
  Ref<AudioSource> rainAudioSource;
  float rainOutVolume = 0.8f, rainInsideVolume = 0.25f;
  float speed = 0.4f;
  Ref<AudioSource> effectAudioSource;
  AudioClip thunderstormSfx{"thunderstorm_clap", 4};
  Ref<GameObject> rainEffects;
  /// The level's lightning light (the director's flash).
  Ref<GameObject> lightningFlash;

  static void Declare(ComponentCalls& calls);
  void OpenRain();
  void CloseRain();
  void Inside();
  void Outside();
  /// The volume the rain's sound is heading for.
  float TargetVolume() const;
  bool stormStarting() const { return IsRunning(storm_); }

  void Update() override;

 private:
  Routine StormRoutine();
  RoutineId storm_ = 0;
};

}  // namespace hb
