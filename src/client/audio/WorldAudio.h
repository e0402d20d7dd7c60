#pragma once
// Plays a world's sound events: Play and Stop address the source's own voice (a new Play
// replaces it), one-shots are independent voices. Sounds with a spatial blend fade with the
// distance to the listener (the camera) and pan to its side; voices of a source follow it as it
// moves and stop when it is destroyed. Looping sounds (music, the radio, hums) are scaled by the
// music volume, every other sound by the effects volume; the mixer's master volume scales all.
#include <map>
#include <vector>

#include "client/audio/ClipSynth.h"
#include "client/audio/Mixer.h"
#include "engine/audio/AudioEvents.h"
#include "engine/math/Quat.h"

namespace hb::client {

class WorldAudio {
 public:
  WorldAudio(Mixer& mixer, ClipSynth& synth) : mixer_(mixer), synth_(synth) {}

  void Apply(const std::vector<SoundEvent>& events, Vec3 listener, const Quat& listenerRotation);
  /// Follows moving sources and drops voices of destroyed ones; once per frame.
  void Update(Vec3 listener, const Quat& listenerRotation);
  /// Stops every voice (a new world or scene).
  void Clear();
  size_t sourceVoices() const { return bySource_.size(); }
  /// The player's music and effects volumes (0 to 1).
  float musicVolume = 1, effectsVolume = 1;

  /// Gain and balance of a sound at `position` for a listener; blend 0 is heard alike everywhere.
  static void Spatialize(Vec3 position, float spatialBlend, Vec3 listener, const Quat& listenerRotation, float& gain,
                         float& pan);

 private:
  struct SourceVoice {
    Ref<AudioSource> source;
    Mixer::VoiceId voice;
    float volume, spatialBlend;
    Vec3 position;
    bool loop;
  };
  float GroupVolume(bool loop) const { return loop ? musicVolume : effectsVolume; }
  Mixer& mixer_;
  ClipSynth& synth_;
  std::map<const AudioSource*, SourceVoice> bySource_;
};

}  // namespace hb::client
