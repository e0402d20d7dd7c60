/*
 * Carries out single scare steps and skips any whose reference is empty, so a sequence runs on
 * without it.
 */
#include "game/scares/ScareActions.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace hb {

void Release(const Ref<Rigidbody>& body, bool free) {
  // Kinematic is the opposite of free, hence the negation.
  if (Rigidbody* b = body.get()) b->SetKinematic(!free);
}

void Show(const Ref<GameObject>& object, bool on) {
  if (GameObject* g = object.get()) g->SetActive(on);
}

void PlayOn(const Ref<AudioSource>& source, const AudioClip& clip) {
  if (AudioSource* s = source.get()) s->PlayOneShot(clip, 1);
}

}  // namespace hb
