/*
 * Runs a three-state enemy on a nav agent: Update calls Travel while Idle and Chase while Follow,
 * and Waiting lasts until a call changes the state. Decisions go out through GrannyManager and
 * come back on the peers as NewRandomPos, Follow and AttackMethod, which set the agent and the
 * state. The agent's speed is shared state too: Animate reads the gait from it, and 0 tells Travel
 * and Chase that an arrival or a strike has been handled. Once die is set, moves and chases are
 * refused.
 */
#include "game/enemies/Granny.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/enemies/AttackDelivery.h"
#include "game/enemies/EnemyFootsteps.h"
#include "game/enemies/GrannyManager.h"
#include "game/enemies/Patrol.h"
#include "game/enemies/PlayerList.h"
#include "game/interaction/PlayerRay.h"
#include "game/player/PlayerSetup.h"
#include "net/Network.h"

namespace hb {

namespace {
constexpr float kReleaseDelay = 3.0f;
constexpr float kNewMoveAfterStrike = 1.2f;
constexpr float kDamageDelay = 1.0f;
// Both counts are excluded upper bounds, so the variants run from 0 to 2.
constexpr int kIdleVariants = 3;
constexpr int kAttackVariants = 3;
}  // namespace

bool Granny::IsRoomHost() const {
  net::Network* net = net::Network::Of(world());
  return !net || net->IsRoomHost();
}

// The first move is the room host's alone, but sight is switched on for every peer, because any of
// them may report a player. The footsteps get a copy of the speeds, while isDead reads die afresh
// on each call.
void Granny::Start() {
  if (IsRoomHost()) Invoke("Walk", kReleaseDelay, [this] { Walk(); });
  Invoke("youcanseeplayernow", kReleaseDelay, [this] { youcanseeplayernow(); });
  if (EnemyFootsteps* f = footsteps.get()) {
    f->walkSpeed = walkSpeed;
    f->runSpeed = runSpeed;
    f->isDead = [this] { return die; };
  }
}

void Granny::Walk() { ChoosePoint(false, world().random().Range(0, 2), 0); }

// AttackMethod schedules this on every peer and the host test leaves one sender. The manager adds
// its 2 s pause for idle count 0, so she sets off about 1.2 + 2 = 3.2 s after a strike.
void Granny::NewRandPos() {
  if (!IsRoomHost()) return;
  _randCount = DrawPatrolPoint(world().random(), static_cast<int>(grannyRandPos.size()), _randCount, false);
  GrannyManager::Instance()->NewRandPos(_randCount, 1, 0);
}

// The idle variant is sent before the move, so she plays it during the pause that the manager
// derives from the same number: variant 2, for example, holds her for 5.2 s.
void Granny::ChoosePoint(bool otherPoint, int speedCount, int idleCount) {
  if (!IsRoomHost()) return;
  GrannyManager* manager = GrannyManager::Instance();
  _randCount = DrawPatrolPoint(world().random(), static_cast<int>(grannyRandPos.size()), _randCount, otherPoint);
  if (idleCount != 0) manager->ChangeIdleCount(idleCount);
  manager->NewRandPos(_randCount, speedCount, idleCount);
}

void Granny::ChangeIdleCount(int _idleCount) {
  if (Animator* a = anim.get()) a->SetInteger("idlecount", _idleCount);
}

// The index was drawn on the room host, so it is checked against this peer's own list. A speed
// count other than 0 or 1 leaves the speed as it is.
void Granny::NewRandomPos(int _rand, int _speedCount) {
  NavMeshAgent* agent = myAgent.get();
  if (die || !agent || _rand < 0 || _rand >= static_cast<int>(grannyRandPos.size())) return;
  if (GameObject* point = grannyRandPos[_rand].get()) agent->SetDestination(point->transform().position());
  if (_speedCount == 1) agent->SetSpeed(runSpeed);
  else if (_speedCount == 0) agent->SetSpeed(walkSpeed);
  myEnum = GrannyEnum::Idle;
}

// The order of the steps is the order every peer runs them in: animation, footsteps, state,
// sight, cool-down.
void Granny::Update() {
  NavMeshAgent* agent = myAgent.get();
  if (!agent) return;
  Animate();
  if (EnemyFootsteps* f = footsteps.get()) f->Step(agent->speed() != 0);
  // Both steps rely on the remaining distance, so they wait until the path has been planned.
  if (!die && !agent->pathPending()) {
    if (myEnum == GrannyEnum::Idle) Travel();
    else if (myEnum == GrannyEnum::Follow) Chase();
  }
  if (myEnum != GrannyEnum::Follow && !die && youcanseeplayer_ && !hitDelayed) CheckAmISeePlayer();
  CoolDown(world().time().deltaTime);
}

// Exact comparison works because this class sets the speed only to 0, walkSpeed or runSpeed; any
// other value leaves the animation as it was. If the two speeds were equal, walk would win.
void Granny::Animate() {
  Animator* a = anim.get();
  if (!a || die) return;
  const float speed = myAgent->speed();
  if (speed != 0 && speed != walkSpeed && speed != runSpeed) return;
  a->SetBool("walk", speed != 0 && speed == walkSpeed);
  a->SetBool("run", speed != 0 && speed == runSpeed && speed != walkSpeed);
}

void Granny::Travel() {
  NavMeshAgent& agent = *myAgent;
  if (!HasArrived(agent, kArrival, true)) {
    if (GameObject* eye = head.get()) doorOpener.Run(*this, eye->transform(), kDoorRay);
    return;
  }
  // A speed already 0 means this arrival was handled.
  if (agent.speed() == 0) return;
  agent.SetSpeed(0);
  myEnum = GrannyEnum::Waiting;
  // Every peer's copy arrives and gets here, but ChoosePoint acts only on the room host. Asking
  // for another point keeps her from being sent to the one she stands on.
  ChoosePoint(true, world().random().Range(0, 2), world().random().Range(0, kIdleVariants));
}

void Granny::Chase() {
  NavMeshAgent& agent = *myAgent;
  GameObject* target = targetPlayer_.get();
  if (agent.remainingDistance() < kStrikeDistance) {
    // Within 1.5 she stops and strikes once; the speed of 0 then holds back further strikes until
    // a new move or chase sets it again.
    if (agent.speed() != 0) {
      agent.SetSpeed(0);
      PlayerSetup* victim = target ? target->GetComponent<PlayerSetup>() : nullptr;
      if (victim) HitPlayer(victim->playerName);
    }
    return;
  }
  if (target) agent.SetDestination(target->transform().position());
  // After 15 s of pursuit she gives up. Resetting hitTimer makes the 20 s sight cool-down count
  // from the end of the chase, not from its start.
  if (followTimer_ >= kChaseLimit) {
    hitTimer = 0;
    followTimer_ = 0;
    myEnum = GrannyEnum::Waiting;
    agent.SetSpeed(0);
    ChoosePoint(false, world().random().Range(0, 2), 0);
    return;
  }
  followTimer_ += world().time().deltaTime;
}

// Clears the flag but not the timer. Code that sets hitDelayed must also zero hitTimer, or the
// next cool-down would end at once.
void Granny::CoolDown(float dt) {
  if (!hitDelayed) return;
  if (hitTimer >= kSightCoolDown) hitDelayed = false;
  else hitTimer += dt;
}

void Granny::CheckAmISeePlayer() {
  PlayerList* list = evilDoll.get();
  GameObject* eye = head.get();
  if (!list || !eye) return;
  sight.CheckAmISeePlayer(*list, eye->transform(), [this](const std::string& name) {
    // Set here without waiting for the call to come back, or this peer would report the same
    // sighting again every frame.
    hitDelayed = true;
    hitTimer = 0;
    FollowPlayer(name);
  });
}

void Granny::FollowPlayer(std::string playerName) {
  myEnum = GrannyEnum::Idle;
  GrannyManager::Instance()->FollowPlayer(std::move(playerName));
}

void Granny::Follow(std::string _playerName) {
  PlayerList* list = evilDoll.get();
  // A name not found on this peer leaves the earlier target in place, and she chases that one.
  if (GameObject* t = list ? list->FindByName(_playerName) : nullptr) targetPlayer_ = t;
  GameObject* target = targetPlayer_.get();
  NavMeshAgent* agent = myAgent.get();
  // Nobody by that name and nobody chased before: no chase starts.
  if (!target || !agent || die) return;
  hitDelayed = true;
  hitTimer = 0;
  followTimer_ = 0;
  agent->SetSpeed(runSpeed);
  agent->SetDestination(target->transform().position());
  myEnum = GrannyEnum::Follow;
}

// Each peer's copy may come within reach, but only the one where the victim is the local player
// sends the strike, so it is announced once.
void Granny::HitPlayer(std::string _playerName) {
  const int variant = world().random().Range(0, kAttackVariants);
  PlayerList* list = evilDoll.get();
  if (list && list->LocalPlayerNamed(_playerName)) GrannyManager::Instance()->AttackGranny(variant, _playerName);
}

void Granny::AttackMethod(int _attacValue, std::string _playerName) {
  if (Animator* a = anim.get()) {
    a->SetInteger("idlecount", 0);
    a->SetInteger("attacknumber", _attacValue);
    a->SetTrigger("attack");
  }
  if (AudioSource* s = mySource.get()) s->PlayOneShot(grannyHit, 1);
  PlayerList* list = evilDoll.get();
  if (PlayerSetup* victim = list ? list->LocalPlayerNamed(_playerName) : nullptr)
    StartRoutine(DelayedDamage(victim->playerRay, kStrikeDamage, kDamageDelay, true));
  Invoke("NewRandPos", kNewMoveAfterStrike, [this] { NewRandPos(); });
}

// Nothing in this class clears die, and NewRandomPos and Follow test it, so calls still under way
// cannot move the corpse. The speed is zeroed before the agent is disabled, because Update goes on
// reading it for the footsteps.
void Granny::Die() {
  die = true;
  if (NavMeshAgent* agent = myAgent.get()) {
    agent->SetSpeed(0);
    agent->SetEnabled(false);
  }
  myEnum = GrannyEnum::Waiting;
  if (Animator* a = anim.get()) a->SetTrigger("die");
  if (Collider* c = normalCapsule.get()) c->SetEnabled(false);
  if (Collider* c = dieCapsule.get()) c->SetEnabled(true);
}

}  // namespace hb
