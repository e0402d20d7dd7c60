#pragma once
// The sound device: SDL2 audio in queue mode, topped up from the mixer once per frame on the main
// thread (no audio callback thread, no locks).
#include <string>

#include "client/audio/Mixer.h"

namespace hb::client {

class AudioOut {
 public:
  AudioOut() = default;
  ~AudioOut();
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;

  /// Opens the default device; false (with `error`) when there is none. The game then runs silent.
  bool Open(std::string* error);
  bool open() const { return device_ != 0; }
  /// Mixes enough to keep about `aheadSeconds` of sound queued. Without a device the mixer still
  /// advances by the frame time `dt`, so voices end when they would have been heard to end.
  void Pump(Mixer& mixer, float dt, float aheadSeconds = 0.07f);
  /// Frames handed to the device so far.
  long framesQueued() const { return framesQueued_; }

 private:
  unsigned device_ = 0;
  long framesQueued_ = 0;
  bool started_ = false;
};

}  // namespace hb::client
