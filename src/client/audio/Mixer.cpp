/*
 * Turns a list of playing voices into one interleaved stereo buffer. Play adds a voice and returns
 * an id, which Set and Stop later use to find it, and Mix moves each voice on by the samples it
 * used. Ids are handed out instead of pointers because adding and erasing voices moves them in the
 * vector.
 */
#include "client/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace hb::client {

Mixer::VoiceId Mixer::Play(std::shared_ptr<const ClipSamples> clip, float volume, bool loop, float pan) {
  // Id 0 means nothing was played; real ids start at 1. Refusing empty clips also lets Mix read a
  // sample right after a loop restarts.
  if (!clip || clip->samples.empty()) return 0;
  VoiceId id = nextId_++;
  voices_.push_back({id, std::move(clip), 0, std::max(0.0f, volume), std::clamp(pan, -1.0f, 1.0f), loop});
  return id;
}

Mixer::Voice* Mixer::Find(VoiceId id) {
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

void Mixer::Stop(VoiceId id) {
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; }), voices_.end());
}

void Mixer::Set(VoiceId id, float volume, float pan) {
  if (Voice* v = Find(id)) {
    v->volume = std::max(0.0f, volume);
    v->pan = std::clamp(pan, -1.0f, 1.0f);
  }
}

bool Mixer::Playing(VoiceId id) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
}

void Mixer::Mix(float* stereo, int frames) {
  std::fill(stereo, stereo + static_cast<size_t>(frames) * 2, 0.0f);
  float master = std::clamp(masterVolume, 0.0f, 1.0f);
  for (Voice& v : voices_) {
    // Equal-power balance.
    float angle = (v.pan + 1) * 0.25f * 3.14159265f;
    // The factor of root two gives pan 0 a gain of 1 on both sides; pan 1 gives left 0 and right
    // about 1.41.
    float left = std::cos(angle) * 1.41421356f * v.volume * master;
    float right = std::sin(angle) * 1.41421356f * v.volume * master;
    const std::vector<float>& s = v.clip->samples;
    for (int i = 0; i < frames; ++i) {
      if (v.position >= s.size()) {
        if (!v.loop) break;
        v.position = 0;
      }
      float x = s[v.position++];
      stereo[2 * i] += x * left;
      stereo[2 * i + 1] += x * right;
    }
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) { return !v.loop && v.position >= v.clip->samples.size(); }),
                voices_.end());
  // A soft limiter keeps loud moments (a shot over the rain) from clipping harshly.
  for (size_t i = 0; i < static_cast<size_t>(frames) * 2; ++i) {
    float x = stereo[i];
    // The curve meets the straight part at 0.8 and cannot pass 1: a sum of 1.0 becomes about 0.95.
    stereo[i] = std::fabs(x) < 0.8f ? x : std::copysign(0.8f + 0.2f * std::tanh((std::fabs(x) - 0.8f) / 0.2f), x);
  }
}

}  // namespace hb::client
