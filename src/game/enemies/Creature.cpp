/*
 * Runs a walk, wait and swing cycle on each peer's copy, with the random choices made on one peer
 * and sent through CreatureManager. Start and each arrival draw a patrol point; it comes back
 * through the manager as NewRandomPos, which sets the destination and puts the state to Idle.
 * Update calls Travel only in that state, and Travel opens doors, counts towards the next swing
 * and drives the footsteps until arrival sets Waiting. Die ends the cycle.
 */
#include "game/enemies/Creature.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/enemies/CreatureManager.h"
#include "game/enemies/EnemyFootsteps.h"
#include "game/enemies/Patrol.h"

namespace hb {

void Creature::Declare(ComponentCalls& calls) {
  calls.Operation("MonsterBegin", &Creature::MonsterBegin);
  calls.Operation("MonsterHit", &Creature::MonsterHit);
  calls.Operation("MonsterHitEnd", &Creature::MonsterHitEnd);
  calls.Operation("YouCanAttackNow", &Creature::YouCanAttackNow);
}

int Creature::DrawFirstSwing() { return world().random().Range(kFirstSwingMin, kFirstSwingMax + 1); }

void Creature::Start() {
  if (EnemyFootsteps* f = footsteps.get()) {
    f->walkSpeed = walkSpeed;
    f->isDead = [this] { return die; };
  }
  if (!RoomHostDecides(world())) return;
  if (!creatureRandomPos.empty()) {
    _randCount = DrawPatrolPoint(world().random(), static_cast<int>(creatureRandomPos.size()), _randCount, false);
    CreatureManager::Instance()->NewRandPos(_randCount);
  }
  nextAttackTimer = static_cast<float>(DrawFirstSwing());
}

void Creature::NewRandomPos(int _rand) {
  NavMeshAgent* agent = myAgent.get();
  // The call arrives after a pause, so the creature may have died since; the index may come from
  // another peer and must fit this peer's list.
  if (die || !agent || _rand < 0 || _rand >= static_cast<int>(creatureRandomPos.size())) return;
  if (GameObject* point = creatureRandomPos[_rand].get()) agent->SetDestination(point->transform().position());
  agent->SetSpeed(walkSpeed);
  myEnum = CreatureEnum::Idle;
}

void Creature::Update() {
  if (!myAgent) return;
  Animate();
  if (myEnum == CreatureEnum::Idle && !die && !myAgent->pathPending()) Travel();
}

void Creature::Animate() {
  Animator* a = anim.get();
  if (!a) return;
  const float speed = myAgent->speed();
  // The exact comparison works because this class sets the speed only to 0 or to walkSpeed itself.
  a->SetBool("walk", !die && speed != 0 && speed == walkSpeed);
}

// A creature stopped for a swing registers its arrival only once it walks on.
void Creature::Travel() {
  NavMeshAgent& agent = *myAgent;
  if (HasArrived(agent, kArrival, true) && agent.speed() != 0) {
    agent.SetSpeed(0);
    // Set on every peer: it keeps Update from calling Travel, and so from registering the same
    // arrival again, until NewRandomPos runs.
    myEnum = CreatureEnum::Waiting;
    if (!RoomHostDecides(world())) return;
    _randCount = DrawPatrolPoint(world().random(), static_cast<int>(creatureRandomPos.size()), _randCount, true);
    CreatureManager::Instance()->NewRandPos(_randCount);
    return;
  }
  if (GameObject* eye = head.get()) doorOpener.Run(*this, eye->transform(), kDoorRay);
  CountToSwing();
  if (EnemyFootsteps* f = footsteps.get()) f->Step(agent.speed() == walkSpeed);
}

void Creature::CountToSwing() {
  if (!RoomHostDecides(world())) return;
  attackTimer += world().time().deltaTime;
  if (attackTimer < nextAttackTimer) return;
  attackTimer = 0;
  // Later gaps are 9.5 to 13.5 s. The clock also runs during a swing, because the state stays
  // Idle, but even the shortest gap outlasts the 4.3 s stop.
  nextAttackTimer = static_cast<float>(DrawFirstSwing()) + kLaterSwingExtra;
  CreatureManager::Instance()->Attack();
}

void Creature::YouCanAttackNow() { StartRoutine(AttackRoutine()); }

Routine Creature::AttackRoutine() {
  if (NavMeshAgent* agent = myAgent.get()) agent->SetSpeed(0);
  if (Animator* a = anim.get()) a->SetTrigger("attack");
  co_await Wait(kSwingSeconds);
  // A shot may land during the wait, hence the fresh look at `die` before walking on.
  if (NavMeshAgent* agent = myAgent.get(); agent && !die) agent->SetSpeed(walkSpeed);
}

void Creature::MonsterBegin() {
  if (Collider* c = hitCollider.get(); c && !die) c->SetEnabled(true);
}

// Unlike MonsterBegin it ignores `die`, because Die calls it after setting the flag.
void Creature::MonsterHitEnd() {
  if (Collider* c = hitCollider.get()) c->SetEnabled(false);
}

void Creature::MonsterHit() {
  if (AudioSource* s = mySource.get()) s->PlayOneShot(monsterHit, 1);
}

// A shot in mid-swing also switches the strike volume off: the corpse's arm hurts nobody.
void Creature::Die() {
  die = true;
  if (NavMeshAgent* agent = myAgent.get()) {
    agent->SetSpeed(0);
    agent->SetEnabled(false);
  }
  myEnum = CreatureEnum::Waiting;
  if (Animator* a = anim.get()) a->SetTrigger("die");
  if (AudioSource* s = mySource.get()) s->PlayOneShot(monsterHit, 1);
  if (Collider* c = normalCapsule.get()) c->SetEnabled(false);
  if (Collider* c = dieCapsule.get()) c->SetEnabled(true);
  MonsterHitEnd();
}

}  // namespace hb
