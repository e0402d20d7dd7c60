#pragma once
// A sound emitter on an object: one clip that plays (optionally looped) and any number of one-shots.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace hb {

class AudioSource : public Behaviour {
  HB_COMPONENT(AudioSource)
 public:
  AudioClip clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = false;
  float spatialBlend = 0;

  void Play();
  void Stop();
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);
  /// Playing until the clip's length has passed (looping clips until stopped).
  bool isPlaying() const;

  void Awake() override;
  void OnDisable() override;

 private:
  void Emit(int kind, const AudioClip& c, float vol);
  bool playing_ = false;
  float startedAt_ = 0;
};

}  // namespace hb
