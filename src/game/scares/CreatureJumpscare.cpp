/*
 * Sends the throw to every peer and plays it there once, guarded by goForward_, which the RPC
 * handler sets and the sender only reads. GetAllRb has to fill allRb beforehand, since Throw
 * pushes only the bodies in that list.
 */
#include "game/scares/CreatureJumpscare.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/scares/ScareActions.h"
#include "net/NetworkView.h"

namespace hb {

void CreatureJumpscare::Declare(net::NetworkCalls& calls) {
  calls.Operation("Trigger", &CreatureJumpscare::Trigger);
  calls.Operation("GetAllRb", &CreatureJumpscare::GetAllRb);
  calls.Rpc("TriggerRpc", &CreatureJumpscare::TriggerRpc, net::RpcTarget::All, net::ViewKind::Scene);
}

void CreatureJumpscare::GetAllRb() {
  allRb.clear();
  for (Rigidbody* body : gameObject().GetComponentsInChildren<Rigidbody>(true)) {
    body->SetKinematic(true);
    allRb.emplace_back(body);
  }
}

void CreatureJumpscare::Trigger() {
  if (!goForward_) net::Rpc(*this, &CreatureJumpscare::TriggerRpc);
}

void CreatureJumpscare::TriggerRpc() {
  if (Mark(goForward_)) StartRoutine(Throw());
}

Routine CreatureJumpscare::Throw() {
  co_await Wait(0.1f);
  PlayOn(source, scaryEffectClip);
  co_await Wait(0.1f);
  Show(figure, true);
  const Vec3 push = transform().forward() * speed;
  for (const Ref<Rigidbody>& part : allRb) {
    // Let go before the push, because a kinematic body does not react to forces. With a speed of 6
    // and a forward of (0, 0, 1), each part gets (0, 0, 6).
    Release(part, true);
    if (Rigidbody* b = part.get()) b->AddForce(push, ForceMode::Impulse);
  }
}

}  // namespace hb
