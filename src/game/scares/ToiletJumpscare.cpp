/*
 * Runs the burst once on every peer: the entry checks jumpscareisready and sends the RPC, and the
 * handler spends the flag and starts the routine.
 */
#include "game/scares/ToiletJumpscare.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/scares/ScareActions.h"
#include "net/NetworkView.h"

namespace hb {

void ToiletJumpscare::Declare(net::NetworkCalls& calls) {
  calls.Operation("JumpscareTrigged", &ToiletJumpscare::JumpscareTrigged);
  calls.Rpc("JumpscareTriggedRPC", &ToiletJumpscare::JumpscareTriggedRPC, net::RpcTarget::All, net::ViewKind::Scene);
}

void ToiletJumpscare::JumpscareTrigged() {
  if (jumpscareisready) net::Rpc(*this, &ToiletJumpscare::JumpscareTriggedRPC);
}

void ToiletJumpscare::JumpscareTriggedRPC() {
  if (Spend(jumpscareisready)) StartRoutine(Burst());
}

Routine ToiletJumpscare::Burst() {
  if (Animator* a = doorAnim.get()) a->SetBool("open", true);
  co_await Wait(0.15f);
  const Rigidbody* shelf = bookselfRB.get();
  // Taken once, before anything moves, so all four bodies share one direction. Without a shelf it
  // is zero, and they are let go with no push.
  const Vec3 left = shelf ? -shelf->transform().right() : Vec3{};
  for (const Ref<Rigidbody>* body : {&cardboard, &ladder, &fireExtinguisher, &bookselfRB}) {
    Release(*body, true);
    if (Rigidbody* b = body->get()) b->AddForce(left * speed, ForceMode::Force);
  }
  PlayOn(audioSource, doorOpenClip);
  PlayOn(audioSource, tensionClip);
  co_await Wait(1.5f);
  // Held again 1.5 s after the push, even if a body is still moving.
  for (const Ref<Rigidbody>* body : {&cardboard, &ladder, &fireExtinguisher, &bookselfRB}) Release(*body, false);
}

}  // namespace hb
