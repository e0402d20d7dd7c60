#include "game/doors/Keypad.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Widgets.h"
#include "game/doors/SpatialSource.h"
#include "net/NetworkView.h"

namespace hb {

void Keypad::Declare(net::NetworkCalls& calls) {
  using enum net::RpcTarget;
  using enum net::ViewKind;
  calls.Operation("AddKey", &Keypad::AddKey);
  calls.Operation("SetLabKeyCode", &Keypad::SetLabKeyCode);
  // Presses of several players may cross: every peer applies them in the relay's order.
  calls.Rpc("AddKeyRPC", &Keypad::AddKeyRPC, AllViaServer, Scene);
  calls.Rpc("KeyCorrect", &Keypad::KeyCorrect, All, Scene);
  calls.Rpc("WrongKeyCode", &Keypad::WrongKeyCode, All, Scene);
}

void Keypad::Start() {
  if (!mySource) mySource = SpatialSource(gameObject());
}

void Keypad::AddKey(int _key) { net::Rpc(*this, &Keypad::AddKeyRPC, _key); }

void Keypad::AddKeyRPC(int _key) {
  if (_key == kEnterKey) return PressEnter();
  currentKey += std::to_string(_key);
  Show(currentKey);
  Play(addKeySfx);
  if (currentKey.size() > kCodeLength) PressEnter();
}

// Every peer judges the shared entry and sends its own verdict; `locked` keeps a peer from
// sending the right one twice.
void Keypad::PressEnter() {
  bool right = labKeyCode > 0 && currentKey.size() >= kCodeLength && currentKey == std::to_string(labKeyCode);
  if (!right) {
    net::Rpc(*this, &Keypad::WrongKeyCode);
  } else if (locked) {
    net::Rpc(*this, &Keypad::KeyCorrect);
    locked = false;
  }
}

// With n peers the right code comes back n times; what it opens opens once on each peer.
void Keypad::KeyCorrect() {
  Show(kOpenedText);
  if (opened_) return;
  opened_ = true;
  keyCorrectEvents.Invoke();
  Play(openedSfx);
}

void Keypad::WrongKeyCode() {
  currentKey.clear();
  Show("");
  Play(errorSfx);
}

void Keypad::Show(const std::string& text) {
  if (keyTxt) keyTxt->text = text;
}

void Keypad::Play(const AudioClip& clip) {
  if (mySource) mySource->PlayOneShot(clip, 1);
}

}  // namespace hb
