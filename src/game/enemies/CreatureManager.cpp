/*
 * Passes the creature's patrol points, swings, release and death to the peers as remote calls. The
 * sending method and its RPC twin split the work: Trigger and Die drop a call that is no longer
 * needed, and the RPCs act on the local creature. Patrol points wait out a pause before they reach
 * it, while swings and death are handed on at once.
 */
#include "game/enemies/CreatureManager.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/enemies/Creature.h"
#include "game/enemies/Patrol.h"
#include "game/interaction/PlayerRay.h"
#include "game/level/SchoolGameManager.h"
#include "net/NetworkView.h"

namespace hb {

void CreatureManager::Declare(net::NetworkCalls& calls) {
  using enum net::RpcTarget;
  using enum net::ViewKind;
  calls.Operation("Trigger", &CreatureManager::Trigger);
  calls.Operation("Die", &CreatureManager::Die);
  calls.Operation("SwingBeforeMe", &CreatureManager::SwingBeforeMe);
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

void CreatureManager::SwingBeforeMe() {
  SchoolGameManager* director = SchoolGameManager::Instance();
  PlayerRay* own = director ? director->playerRay.get() : nullptr;
  Creature* c = creature.get();
  if (!c || !own) return;
  // Runs the release directly, on this peer alone, and before Attack, since AttackRPC ignores an
  // inactive creature.
  TriggerRPC();
  const Vec3 spot = own->transform().position() + FacingOf(*own) * 2.2f;
  if (NavMeshAgent* agent = c->myAgent.get()) agent->Warp(spot);
  const Vec3 look = own->transform().position() - spot;
  // The height difference is dropped so that the creature turns only about its upright axis and
  // does not tilt.
  c->transform().SetRotation(Quat::LookRotation({look.x, 0, look.z}));
  Attack();
}

void CreatureManager::Die() {
  Creature* c = creature.get();
  // `die` is tested again on arrival, because two shots can both pass here before the first call
  // has run.
  if (c && !c->die) net::Rpc(*this, &CreatureManager::DieRPC);
}

void CreatureManager::DieRPC() {
  Creature* c = creature.get();
  if (c && !c->die) c->Die();
}

}  // namespace hb
