/*
 * Plays the mixer's output by queueing stereo float frames on an SDL device. Open must succeed
 * before Pump can queue sound; until then Pump mixes into a buffer it throws away.
 */
#include "client/audio/AudioOut.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

namespace hb::client {

AudioOut::~AudioOut() {
  if (device_) SDL_CloseAudioDevice(device_);
  // Tracked apart from the device, since the subsystem may have started although no device opened.
  if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOut::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("no audio: ") + SDL_GetError();
    return false;
  }
  started_ = true;
  SDL_AudioSpec want{}, have{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  // The final 0 allows no format changes, so SDL converts if the hardware differs and Pump can
  // rely on the requested format.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    if (error) *error = std::string("no audio device: ") + SDL_GetError();
    return false;
  }
  // SDL opens devices paused.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOut::Pump(Mixer& mixer, float dt, float aheadSeconds) {
  if (!device_) {
    // Two floats per frame; a negative `dt` counts as zero.
    std::vector<float> discard(static_cast<size_t>(std::max(0.0f, dt) * kSampleRate) * 2);
    if (!discard.empty()) mixer.Mix(discard.data(), static_cast<int>(discard.size() / 2));
    return;
  }
  const auto bytesPerFrame = static_cast<Uint32>(2 * sizeof(float));
  long queued = static_cast<long>(SDL_GetQueuedAudioSize(device_) / bytesPerFrame);
  long wanted = static_cast<long>(aheadSeconds * kSampleRate);
  if (queued >= wanted) return;
  int frames = static_cast<int>(wanted - queued);
  std::vector<float> buffer(static_cast<size_t>(frames) * 2);
  mixer.Mix(buffer.data(), frames);
  SDL_QueueAudio(device_, buffer.data(), static_cast<Uint32>(buffer.size() * sizeof(float)));
  framesQueued_ += frames;
}

}  // namespace hb::client
