#include "game/interaction/Safe.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/doors/SpatialSource.h"
#include "game/interaction/PlayerRay.h"

namespace hb {

void Safe::Declare(ComponentCalls& calls) {
  calls.Operation("UnlockSfx", &Safe::UnlockSfx);
  calls.Operation("ErrorSfx", &Safe::ErrorSfx);
  calls.Operation("AddKeySfx", &Safe::AddKeySfx);
}

void Safe::Start() {
  if (!safeSource) safeSource = SpatialSource(gameObject());
}

// The entry is kept after a right code: the next digit makes it five long, which is wrong.
void Safe::AddKey(int _key, PlayerRay& _playerRay) {
  playerRay = &_playerRay;
  if (_key >= 0 && _key <= 9) {
    playerTrayingSafeCode += static_cast<char>('0' + _key);
    if (playerTrayingSafeCode.size() >= 4) Check();
  } else if (_key == kEnterKey) {
    Check();
  } else if (_key > 9) {
    playerTrayingSafeCode.clear();
  }
}

void Safe::Check() {
  // An undrawn code (empty) never matches, not even an empty entry.
  if (!safeCode.empty() && playerTrayingSafeCode == safeCode) {
    playerRay->OpenSafe();
  } else {
    playerTrayingSafeCode.clear();
    playerRay->ErrorSafe();
  }
}

void Safe::UnlockSfx() { Invoke("unlocksfx", kUnlockSoundDelay, [this] { unlocksfx(); }); }
void Safe::unlocksfx() { Play(unlockSafeSfx); }
void Safe::ErrorSfx() { Play(errorSafeSfx); }
void Safe::AddKeySfx() { Play(addKeySafeSfx); }

void Safe::Play(const AudioClip& clip) {
  if (safeSource) safeSource->PlayOneShot(clip, 1);
}

}  // namespace hb
