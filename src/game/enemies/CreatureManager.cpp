#include "game/enemies/CreatureManager.h"

#include "engine/core/GameObject.h"
#include "game/enemies/Creature.h"
#include "net/NetworkView.h"

namespace hb {

void CreatureManager::Declare(net::NetworkCalls& calls) {
  using enum net::RpcTarget;
  using enum net::ViewKind;
  calls.Operation("Trigger", &CreatureManager::Trigger);
  calls.Operation("Die", &CreatureManager::Die);
  calls.Rpc("NewRandPosRPC", &CreatureManager::NewRandPosRPC, All, Scene);
  calls.Rpc("AttackRPC", &CreatureManager::AttackRPC, All, Scene);
  calls.Rpc("TriggerRPC", &CreatureManager::TriggerRPC, All, Scene);
  // Shots from two players may cross: every peer runs them in the relay's order.
  calls.Rpc("DieRPC", &CreatureManager::DieRPC, AllViaServer, Scene);
}

void CreatureManager::NewRandPos(int _randPos) { net::Rpc(*this, &CreatureManager::NewRandPosRPC, _randPos); }

void CreatureManager::NewRandPosRPC(int _randPos) { StartRoutine(CreatureRandomPos(_randPos)); }

Routine CreatureManager::CreatureRandomPos(int _randPos) {
  co_await Wait(kPatrolPause);
  if (Creature* c = creature.get()) c->NewRandomPos(_randPos);
}

void CreatureManager::Attack() { net::Rpc(*this, &CreatureManager::AttackRPC); }

void CreatureManager::AttackRPC() {
  Creature* c = creature.get();
  if (c && !c->die && c->gameObject().activeInHierarchy()) c->YouCanAttackNow();
}

void CreatureManager::Trigger() {
  if (triggerisOn_) net::Rpc(*this, &CreatureManager::TriggerRPC);
}

void CreatureManager::TriggerRPC() {
  if (GameObject* old = oldCreature.get()) old->SetActive(false);
  if (Creature* c = creature.get()) c->gameObject().SetActive(true);
  triggerisOn_ = false;
}

void CreatureManager::Die() {
  Creature* c = creature.get();
  if (c && !c->die) net::Rpc(*this, &CreatureManager::DieRPC);
}

void CreatureManager::DieRPC() {
  Creature* c = creature.get();
  if (c && !c->die) c->Die();
}

}  // namespace hb
