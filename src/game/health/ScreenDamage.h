#pragma once
// The local player's screen damage effect: a blood frame whose opacity grows as health falls, a
// heartbeat that fades in at critical health while the world's sounds are ducked, and a health
// value of its own that follows the player's health when damage or waking sets it, then heals
// back to full by itself 2 s after the last hurt.
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"

namespace hb {

class Animator;
class AudioSource;
class Image;

class ScreenDamage : public Behaviour {
  HB_COMPONENT(ScreenDamage)
 public:
  float MaxHealth = 100;
  float StartPulsateHealth = 30;
  float HealingMultiplier = 10;
  bool AutoHeal = true;
  bool FadeWorldAudios = true;
  float AudioFadeVolume = 0.3f;
  /// The blood frame's optional animation; taken from the frame's object when it starts.
  Ref<Animator> animator;
  Ref<Image> BloodyFrame;
  /// The heartbeat: the audio source on the blood frame's object.
  Ref<AudioSource> PulseSound;

  float CurrentHealth() const { return _health; }
  void SetCurrentHealth(float v);
  /// Collects the scene's audio sources again.
  void FetchAudioSources();
  float opacity() const { return opacity_; }
  bool healing() const { return shouldHeal; }
  /// The volume a ducked source had before the ducking (its current volume when not ducked).
  float VolumeBeforeDucking(const AudioSource& source) const;

  void Start() override;
  void Update() override;

 private:
  void FlagHealing();
  void ScheduleHealing();
  void DuckWorld(float dt);
  void RaiseWorld(float dt, bool done);
  void SetFrameColour(float grey, float alpha);
  static constexpr float kAutoHealTime = 2;
  float _health = 100;
  float opacity_ = 0;
  float lastHealth = 100;
  bool shouldHeal = false;
  bool PulseSoundOn = false, PulseSoundOff = false;
  std::vector<Ref<AudioSource>> audios;
  /// Each ducked source's volume before the ducking: the raise brings it back there, no higher.
  std::unordered_map<const AudioSource*, float> duckedFrom_;
};

}  // namespace hb
