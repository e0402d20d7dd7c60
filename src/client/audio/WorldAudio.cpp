/*
 * Turns sound events into mixer voices placed around a listener. Apply starts and stops voices and
 * remembers those that belong to a source; Update then recomputes their gain and balance from the
 * source's current place and volume. One-shots and sounds without a source are not remembered, so
 * they keep the gain and balance they started with.
 */
#include "client/audio/WorldAudio.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace hb::client {

void WorldAudio::Spatialize(Vec3 position, float spatialBlend, Vec3 listener, const Quat& listenerRotation,
                            float& gain, float& pan) {
  float blend = Clamp01(spatialBlend);
  Vec3 to = position - listener;
  float d = to.Magnitude();
  // Full volume within 1.5 units, then falling off as 1/distance, silent beyond 40.
  float atten = d <= 1.5f ? 1.0f : 1.5f / d;
  // Fades to silence between 30 and 40 units: at 35 the gain is 1.5 / 35 * 0.5, about 0.02.
  atten *= Clamp01((40.0f - d) / 10.0f);
  gain = LerpUnclamped(1.0f, atten, blend);
  // At the listener's own spot there is no direction to divide out, so the sound stays centred.
  float side = d > 1e-3f ? Dot(to / d, listenerRotation * Vec3::Right()) : 0.0f;
  pan = side * 0.8f * blend;
}

void WorldAudio::Apply(const std::vector<SoundEvent>& events, Vec3 listener, const Quat& listenerRotation) {
  for (const SoundEvent& e : events) {
    const AudioSource* key = e.source.get();
    if (e.kind == SoundEvent::Kind::Stop || e.kind == SoundEvent::Kind::Play) {
      // Play also ends the source's old voice, even when the new event has no clip.
      if (auto it = bySource_.find(key); key && it != bySource_.end()) {
        mixer_.Stop(it->second.voice);
        bySource_.erase(it);
      }
      if (e.kind == SoundEvent::Kind::Stop) continue;
    }
    if (e.clip.empty()) continue;
    float gain = 1, pan = 0;
    Spatialize(e.position, e.spatialBlend, listener, listenerRotation, gain, pan);
    bool loop = e.kind == SoundEvent::Kind::Play && e.loop;
    Mixer::VoiceId id = mixer_.Play(synth_.Get(e.clip), e.volume * gain * GroupVolume(loop), loop, pan);
    if (e.kind == SoundEvent::Kind::Play && key && id)
      bySource_[key] = {e.source, id, e.volume, e.spatialBlend, e.position, loop};
  }
}

void WorldAudio::Update(Vec3 listener, const Quat& listenerRotation) {
  for (auto it = bySource_.begin(); it != bySource_.end();) {
    SourceVoice& v = it->second;
    AudioSource* src = v.source.get();
    // A voice that ran out or lost its source leaves the map; Stop does nothing for an id already
    // gone.
    if (!mixer_.Playing(v.voice) || !src) {
      mixer_.Stop(v.voice);
      it = bySource_.erase(it);
      continue;
    }
    v.position = src->transform().position();
    v.volume = src->volume;  // a source's volume may be faded while it plays
    float gain = 1, pan = 0;
    Spatialize(v.position, v.spatialBlend, listener, listenerRotation, gain, pan);
    mixer_.Set(v.voice, v.volume * gain * GroupVolume(v.loop), pan);
    ++it;
  }
}

void WorldAudio::Clear() {
  for (auto& [key, v] : bySource_) mixer_.Stop(v.voice);
  bySource_.clear();
}

}  // namespace hb::client
