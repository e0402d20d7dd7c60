#include "game/scares/Corpse.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace hb {

// Start comes once, the first time the object is active, after every body below it has joined
// the simulation (the throw would be lost on a body still waiting to enter it).
void Corpse::Start() {
  thrown_ = true;
  StartRoutine(Sounds());
  if (Rigidbody* body = rb.get()) {
    body->SetKinematic(false);
    body->AddForce(transform().forward() * (speed * kForceScale), ForceMode::Force);
  }
}

Routine Corpse::Sounds() {
  if (AudioSource* s = _source.get()) s->PlayOneShot(_scarClip, 1);
  co_await Wait(1.0f);
  if (AudioSource* s = _source.get()) s->PlayOneShot(_crashClip, 1);
}

}  // namespace hb
