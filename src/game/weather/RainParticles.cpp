/*
 * Runs a storm as a timed routine, with the sound's volume following separately. StormRoutine
 * flickers the flash, shows the rain and finally sets rainOn; Update fades towards TargetVolume,
 * which depends on rainOn and rainInside. storm_ holds the running start, so OpenRain can restart
 * it and CloseRain can cancel it.
 */
#include "game/weather/RainParticles.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/weather/VolumeFade.h"

namespace hb {

namespace {
void SetActive(const Ref<GameObject>& g, bool on) {
  if (GameObject* o = g.get()) o->SetActive(on);
}

// The flash flickers twice within the wait before the rain and ends dark.
struct FlashStep {
  bool on;
  float seconds;
};
// The steps add up to 0.79 seconds, which leaves 2.21 of the 3 seconds before the rain; their sum
// must stay below kFlashToRain.
constexpr FlashStep kFlicker[] = {{true, 0.12f}, {false, 0.09f}, {true, 0.3f}, {false, 0.2f}, {true, 0.08f}};
}  // namespace

void RainParticles::Declare(ComponentCalls& calls) {
  calls.Operation("OpenRain", &RainParticles::OpenRain);
  calls.Operation("CloseRain", &RainParticles::CloseRain);
  calls.Operation("Inside", &RainParticles::Inside);
  calls.Operation("Outside", &RainParticles::Outside);
}

void RainParticles::OpenRain() {
  if (effectAudioSource) effectAudioSource->PlayOneShot(thunderstormSfx, 1);
  // Two starts at once would both switch the flash, so the earlier one is stopped first.
  if (storm_) StopRoutine(storm_);
  storm_ = StartRoutine(StormRoutine());
}

Routine RainParticles::StormRoutine() {
  float left = kFlashToRain;
  for (const FlashStep& s : kFlicker) {
    SetActive(lightningFlash, s.on);
    co_await Wait(s.seconds);
    left -= s.seconds;
  }
  SetActive(lightningFlash, false);
  co_await Wait(left);
  SetActive(rainEffects, true);
  co_await Wait(kRainToSound);
  // Until this is set the target volume is 0, so the particles show before the sound begins to
  // rise.
  rainOn = true;
  // Marks the start as over, so a later OpenRain or CloseRain has no routine to stop.
  storm_ = 0;
}

// A stop during the start also ends the start, or the rain would come on after it.
void RainParticles::CloseRain() {
  if (storm_) StopRoutine(storm_);
  storm_ = 0;
  SetActive(lightningFlash, false);
  rainOn = false;
  SetActive(rainEffects, false);
}

// Kept even when it is dry, so the next rain fades straight to the right volume.
void RainParticles::Inside() { rainInside = true; }
void RainParticles::Outside() { rainInside = false; }

float RainParticles::TargetVolume() const {
  if (!rainOn) return 0;
  return rainInside ? rainInsideVolume : rainOutVolume;
}

void RainParticles::Update() {
  if (AudioSource* s = rainAudioSource.get()) FadeVolumeTowards(*s, TargetVolume(), speed, world().time().deltaTime);
}

}  // namespace hb
