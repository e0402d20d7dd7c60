#pragma once
// The small steps every scare sequence is made of.
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"

namespace hb {

class AudioSource;
class GameObject;
class Rigidbody;

/// Spends a one-shot scare: true (and the flag cleared) only the first time.
inline bool Spend(bool& ready) {
  if (!ready) return false;
  ready = false;
  return true;
}

/// Marks a one-shot scare whose flag says it has happened: true (and the flag set) only the
/// first time.
inline bool Mark(bool& happened) {
  if (happened) return false;
  happened = true;
  return true;
}

/// A held body let go to physics (`free`), or caught again where it lies.
void Release(const Ref<Rigidbody>& body, bool free);
void Show(const Ref<GameObject>& object, bool on);
/// `clip` once at full volume on `source`.
void PlayOn(const Ref<AudioSource>& source, const AudioClip& clip);

}  // namespace hb
