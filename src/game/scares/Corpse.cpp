#include "game/scares/Corpse.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace hb {

void Corpse::OnEnable() {
  if (thrown_) return;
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
