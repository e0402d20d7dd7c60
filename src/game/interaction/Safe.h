#pragma once
// The level's safe: the code the room host drew, what has been typed on this peer, its sounds and
// what opening it does. Each peer keeps its own entry; only the verdicts travel.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"

namespace hb {

class AudioSource;
class PlayerRay;

class Safe : public Behaviour {
  HB_COMPONENT(Safe)
 public:
  static constexpr int kClearKey = 10;
  static constexpr int kEnterKey = 11;
  static constexpr float kUnlockSoundDelay = 0.5f;

  /// The code in decimal digits; empty until the room host has drawn it.
  std::string safeCode;
  std::string playerTrayingSafeCode;
  Ref<AudioSource> safeSource;
  AudioClip unlockSafeSfx{"safe_unlock_correct", 0.8f};
  AudioClip errorSafeSfx{"safe_error", 0.4f};
  AudioClip addKeySafeSfx{"safe_key_click", 0.1f};
  EventList<> openSafeEvents;

  /// A button of the safe pressed by the local player: 0-9 type a digit (four or more are
  /// checked at once), 11 checks the entry, 10 clears it. A right code opens the safe on every
  /// peer, a wrong one clears the entry and sounds the error everywhere.
  void AddKey(int _key, PlayerRay& _playerRay);
  /// Plays the unlock sound half a second from now.
  void UnlockSfx();
  void unlocksfx();
  void ErrorSfx();
  void AddKeySfx();

  static void Declare(ComponentCalls& calls);
  void Start() override;

 private:
  void Check();
  void Play(const AudioClip& clip);
  Ref<PlayerRay> playerRay;
};

}  // namespace hb
