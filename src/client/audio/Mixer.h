#pragma once
// Mixes playing voices (a clip, a volume, a left/right balance, looping or not) into stereo
// samples, under a master volume. Pure computation: AudioOut feeds its output to the device.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/audio/ClipSynth.h"

namespace hb::client {

class Mixer {
 public:
  using VoiceId = uint64_t;
  VoiceId Play(std::shared_ptr<const ClipSamples> clip, float volume, bool loop, float pan = 0);
  void Stop(VoiceId id);
  void StopAll() { voices_.clear(); }
  /// Volume and balance (-1 left to 1 right) of a playing voice.
  void Set(VoiceId id, float volume, float pan);
  bool Playing(VoiceId id) const;
  size_t voiceCount() const { return voices_.size(); }

  float masterVolume = 1;
  /// Writes `frames` interleaved stereo frames; finished voices are dropped.
  void Mix(float* stereo, int frames);

 private:
  struct Voice {
    VoiceId id;
    std::shared_ptr<const ClipSamples> clip;
    size_t position = 0;
    float volume = 1, pan = 0;
    bool loop = false;
  };
  Voice* Find(VoiceId id);
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
};

}  // namespace hb::client
