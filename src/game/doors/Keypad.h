#pragma once
// The laboratory's keypad. Every press travels to all peers through the keypad's own view, in the
// order the relay hands them out, so the typed digits are the same everywhere; each peer then
// judges the entry itself and sends its verdict. The right code fires keyCorrectEvents once on
// each peer, however many verdicts arrive.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/SingleInstance.h"
#include "net/NetworkCalls.h"

namespace hb {

class AudioSource;
class Text;

class Keypad : public Behaviour, public SingleInstance<Keypad, InstanceRule::KeepFirst> {
  HB_COMPONENT(Keypad)
 public:
  static constexpr int kEnterKey = 10;
  static constexpr size_t kCodeLength = 6;
  /// What the display shows once the keypad has opened.
  static constexpr const char* kOpenedText = "OPENED";

  std::string currentKey;
  EventList<> keyCorrectEvents;
  Ref<Text> keyTxt;
  Ref<AudioSource> mySource;
  AudioClip addKeySfx{"keypad_key_beep", 0.1f};
  AudioClip errorSfx{"keypad_error", 0.4f};
  AudioClip openedSfx{"keypad_correct", 0.6f};
  /// The lab's six-digit code, drawn by the computer's host timer and set on every peer through
  /// SetLabKeyCode; 0 until then, and no entry matches it.
  int labKeyCode = 0;

  void SetLabKeyCode(int code) { labKeyCode = code; }
  /// A button pressed by the local player: sends it to every peer.
  void AddKey(int _key);
  void AddKeyRPC(int _key);
  void KeyCorrect();
  void WrongKeyCode();

  /// Whether this peer may still send the right code's verdict.
  bool isLocked() const { return locked; }
  /// Whether keyCorrectEvents have fired on this peer.
  bool opened() const { return opened_; }

  static void Declare(net::NetworkCalls& calls);
  void Start() override;

 private:
  void PressEnter();
  void Show(const std::string& text);
  void Play(const AudioClip& clip);
  bool locked = true;
  bool opened_ = false;
};

}  // namespace hb
