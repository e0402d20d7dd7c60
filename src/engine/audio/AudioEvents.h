#pragma once
// Every sound the world starts or stops, in order: the client plays them, tests and traces read them.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

namespace hb {

class AudioSource;

struct SoundEvent {
  enum class Kind { Play, Stop, OneShot };
  Kind kind = Kind::Play;
  Ref<AudioSource> source;
  std::string object;  // the source's object name
  std::string clip;
  float volume = 1;
  bool loop = false;
  Vec3 position;
  float spatialBlend = 0;  // 0: heard everywhere alike, 1: fades with distance
  float time = 0;          // world time of the event
};

class AudioEvents {
 public:
  void Emit(SoundEvent e);
  /// Events since the last Take (the client drains them every frame).
  std::vector<SoundEvent> Take();
  const std::vector<SoundEvent>& pending() const { return pending_; }
  /// Every event also goes to the listener (tests, the runner's trace).
  void SetListener(std::function<void(const SoundEvent&)> l) { listener_ = std::move(l); }
  /// Keep events for a consumer (the client); headless worlds only notify.
  void SetKeepEvents(bool keep) { keep_ = keep; }

 private:
  std::vector<SoundEvent> pending_;
  std::function<void(const SoundEvent&)> listener_;
  bool keep_ = false;
};

}  // namespace hb
