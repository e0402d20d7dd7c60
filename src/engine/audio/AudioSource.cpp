/*
 * Turns play, stop and one-shot requests into sound events stamped with the source's position and
 * the world time. Whether the clip is playing is worked out from a flag and a start time.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioEvents.h"
#include "engine/core/World.h"

namespace hb {

void AudioSource::Emit(int kind, const AudioClip& c, float vol) {
  SoundEvent e;
  e.kind = static_cast<SoundEvent::Kind>(kind);
  e.source = this;
  e.object = name();
  e.clip = c.name;
  e.volume = vol;
  // Only a Play event can loop: a one-shot from a looping source goes out with loop false.
  e.loop = loop && kind == static_cast<int>(SoundEvent::Kind::Play);
  e.position = transform().position();
  e.spatialBlend = spatialBlend;
  e.time = world().time().time;
  world().audio().Emit(std::move(e));
}

void AudioSource::Awake() {
  if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::Play() {
  if (clip.empty()) return;
  playing_ = true;
  startedAt_ = world().time().time;
  Emit(static_cast<int>(SoundEvent::Kind::Play), clip, volume);
}

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = false;
  Emit(static_cast<int>(SoundEvent::Kind::Stop), clip, volume);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  if (oneShot.empty()) return;
  Emit(static_cast<int>(SoundEvent::Kind::OneShot), oneShot, volume * volumeScale);
}

// A non-looping clip of length 2 started at time 10 counts as playing until 12. The flag stays set
// after that, so a later Stop still emits.
bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  return loop || world().time().time - startedAt_ < clip.length;
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace hb
