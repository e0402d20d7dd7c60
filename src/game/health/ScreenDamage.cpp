/*
 * Keeps the effect's own health value and derives the blood frame, heartbeat and healing from it.
 * Every change goes through SetCurrentHealth, which sets the colour and raises flags; Update then
 * acts on the flags, fading the heartbeat and the world's sounds and feeding healed health back
 * through SetCurrentHealth.
 */
#include "game/health/ScreenDamage.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/Widgets.h"

namespace hb {

namespace {
constexpr float kBloodGrey = 152.0f / 255.0f;
}

void ScreenDamage::Start() {
  if (GameObject* frame = BloodyFrame ? &BloodyFrame->gameObject() : nullptr) {
    if (!animator) animator = frame->GetComponent<Animator>();
    if (!PulseSound) PulseSound = frame->GetComponent<AudioSource>();
  }
  SetCurrentHealth(MaxHealth);
  if (PulseSound) PulseSound->volume = 0;
  FetchAudioSources();
}

void ScreenDamage::FetchAudioSources() {
  audios.clear();
  // A source created after this search is not ducked until the next fetch.
  for (AudioSource* s : world().FindObjectsOfType<AudioSource>(true)) audios.emplace_back(s);
}

void ScreenDamage::SetFrameColour(float grey, float alpha) {
  if (BloodyFrame) BloodyFrame->color = Color{grey, grey, grey, alpha};
}

void ScreenDamage::SetCurrentHealth(float v) {
  // The old value is kept before the overwrite because ScheduleHealing compares the two to tell a
  // hurt from a healing step.
  lastHealth = _health;
  _health = v;
  if (v <= 0) {
    // Drops a pending FlagHealing, so health at zero does not heal until a later call sets it
    // above zero.
    CancelInvoke();
    shouldHeal = false;
    _health = 0;
    if (animator) animator->SetEnabled(false);
    PulseSoundOff = true;
    SetFrameColour(0, 1);
    return;
  }
  if (v <= StartPulsateHealth) {
    if (animator) animator->SetEnabled(true);
    // While the heartbeat plays, further calls at critical health leave its fade alone.
    if (PulseSound && !PulseSound->isPlaying()) {
      PulseSoundOff = false;
      PulseSound->Play();
      PulseSoundOn = true;
    }
  } else {
    PulseSoundOn = false;
    if (animator) animator->SetEnabled(false);
    PulseSoundOff = true;
  }
  if (_health >= MaxHealth) {
    _health = MaxHealth;
    shouldHeal = false;
  }
  // Full health gives 0, 80 of 100 gives 0.25 and 50 gives 1. Zero health has returned above, so
  // the division is defined.
  opacity_ = MaxHealth / _health - 1;
  SetFrameColour(kBloodGrey, opacity_);
  ScheduleHealing();
}

void ScreenDamage::ScheduleHealing() {
  // A healing step raises health with shouldHeal set, so it passes through without a new delay. A
  // hurt during healing stops it, and a hurt during the delay starts the two seconds again.
  bool hurtWhileHealing = shouldHeal && _health < lastHealth;
  if (!(AutoHeal && _health < MaxHealth && !shouldHeal) && !hurtWhileHealing) return;
  CancelInvoke();
  shouldHeal = false;
  Invoke("FlagHealing", kAutoHealTime, [this] { FlagHealing(); });
}

void ScreenDamage::FlagHealing() { shouldHeal = true; }

void ScreenDamage::Update() {
  float dt = world().time().deltaTime;
  if (shouldHeal) {
    // At the default 10 points a second, going from 70 to 100 takes three seconds.
    SetCurrentHealth(_health + dt * HealingMultiplier);
    if (_health >= MaxHealth) shouldHeal = false;
  }
  if (PulseSoundOn && PulseSound) {
    PulseSound->volume += dt;
    if (PulseSound->volume >= 1) PulseSoundOn = false;
    if (FadeWorldAudios) DuckWorld(dt);
  }
  if (PulseSoundOff) {
    // Without a heartbeat source there is nothing to wait for, so the ducked volumes return at
    // once.
    bool done = true;
    if (PulseSound) {
      PulseSound->volume -= dt;
      done = PulseSound->volume <= 0;
      if (done) PulseSound->Stop();
    }
    if (done) PulseSoundOff = false;
    if (FadeWorldAudios) RaiseWorld(dt, done);
  }
}

void ScreenDamage::DuckWorld(float dt) {
  for (const Ref<AudioSource>& r : audios) {
    AudioSource* s = r.get();
    if (!s || s == PulseSound.get() || !s->isPlaying()) continue;
    // Only the first ducked frame records the volume; later frames would store one already
    // lowered.
    duckedFrom_.try_emplace(s, s->volume);
    s->volume = std::max(s->volume - dt, AudioFadeVolume);
  }
}

// Raises each ducked source by the frame time up to the volume it had before the ducking; once
// the heartbeat has faded out every ducked source is back there and the record is cleared.
void ScreenDamage::RaiseWorld(float dt, bool done) {
  for (const Ref<AudioSource>& r : audios) {
    AudioSource* s = r.get();
    if (!s || s == PulseSound.get()) continue;
    auto it = duckedFrom_.find(s);
    if (it == duckedFrom_.end()) continue;
    s->volume = done ? it->second : std::min(s->volume + dt, it->second);
  }
  if (done) duckedFrom_.clear();
}

float ScreenDamage::VolumeBeforeDucking(const AudioSource& source) const {
  auto it = duckedFrom_.find(&source);
  return it == duckedFrom_.end() ? source.volume : it->second;
}

}  // namespace hb
