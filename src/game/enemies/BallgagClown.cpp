/*
 * Moves the clown through its states and turns what one peer notices into manager calls. Update
 * steps the current state: Idle runs to a patrol point, Follow chases, Carried heads for the cage,
 * and Waiting takes no step. A full round goes from sight to FollowPlayer, Follow, Carried,
 * DropAtCage, setidle and dieaftercarry. targetPlayer_ has to stay set until the carried player is
 * released, because the release finds the player through it.
 */
#include "game/enemies/BallgagClown.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/enemies/BallgagClownManager.h"
#include "game/enemies/EnemyFootsteps.h"
#include "game/enemies/Patrol.h"
#include "game/enemies/PlayerList.h"
#include "game/interaction/PlayerRay.h"
#include "game/level/SchoolGameManager.h"
#include "game/player/PlayerSetup.h"

namespace hb {

namespace {
bool SomeoneInJail() {
  SchoolGameManager* director = SchoolGameManager::Instance();
  return director && director->someoneinjail;
}

void Place(NavMeshAgent& agent, Vec3 at) {
  // When the agent refuses the warp, the transform is set directly so that the clown still ends up
  // at the point.
  if (!agent.Warp(at)) agent.transform().SetPosition(at);
}
}  // namespace

bool BallgagClown::IsRoomHost() const { return RoomHostDecides(world()); }

// Null when the target, its PlayerSetup or that setup's ray is absent, so each caller tests the
// result.
PlayerRay* BallgagClown::TargetRay() const {
  GameObject* target = targetPlayer_.get();
  PlayerSetup* setup = target ? target->GetComponent<PlayerSetup>() : nullptr;
  return setup ? setup->playerRay.get() : nullptr;
}

void BallgagClown::Start() {
  sight.alsoRequires = [this](const PlayerSetup&) { return !carriying_; };
  if (EnemyFootsteps* f = footsteps.get()) {
    f->runSpeed = runSpeed;
    f->isDead = [this] { return die; };
  }
  Started();
  PlayParticle();
}

void BallgagClown::PlayParticle() {
  GameObject* at = ballgagParticleSpawnPos.get();
  if (!at || !world().HasTemplate(ballgagParticle)) return;
  // Created free of the clown, so that it stays where the clown vanished.
  world().Instantiate(ballgagParticle, at->transform().position(), at->transform().rotation());
}

void BallgagClown::Started() {
  // Only the room host draws; if each peer drew its own number, the copies would run to different
  // points.
  if (!IsRoomHost() || creatureRandomPos.empty()) return;
  _randCount = DrawPatrolPoint(world().random(), static_cast<int>(creatureRandomPos.size()), _randCount, false);
  BallgagClownManager::Instance()->NewRandPos(_randCount);
}

void BallgagClown::Spawn(int _spawnPos) {
  PlayParticle();
  die = false;
  // A vanish in mid-chase leaves this flag set, and Update would never test sight again without
  // the reset.
  hitDelayed = false;
  NavMeshAgent* agent = myAgent.get();
  // An index outside the list, such as 4 with four points, leaves the clown where it stands, but
  // the rest of the spawn still happens.
  if (agent && _spawnPos >= 0 && _spawnPos < static_cast<int>(creatureRandomPos.size()))
    if (GameObject* point = creatureRandomPos[_spawnPos].get()) Place(*agent, point->transform().position());
  myEnum = BallgagClownEnums::Waiting;
  Started();
}

void BallgagClown::NewRandomPos(int _rand) {
  NavMeshAgent* agent = myAgent.get();
  // A patrol point that arrives during a chase or a carry is dropped, since it would replace the
  // agent's destination.
  if (die || myEnum == BallgagClownEnums::Follow || carriying_ || !agent) return;
  if (_rand < 0 || _rand >= static_cast<int>(creatureRandomPos.size())) return;
  if (GameObject* point = creatureRandomPos[_rand].get()) agent->SetDestination(point->transform().position());
  agent->SetSpeed(runSpeed);
  myEnum = BallgagClownEnums::Idle;
}

// Every peer, in this order: animation, the state's step, then sight.
void BallgagClown::Update() {
  if (!myAgent) return;
  Animate();
  if (!die) {
    switch (myEnum) {
      case BallgagClownEnums::Idle: Travel(); break;
      case BallgagClownEnums::Follow: Chase(); break;
      case BallgagClownEnums::Carried: Carry(); break;
      case BallgagClownEnums::Waiting: break;
    }
  }
  // Read after the step, so a state changed in this frame already counts. A Waiting clown still
  // looks around and can start a chase before its next point arrives.
  const bool busy = myEnum == BallgagClownEnums::Follow || myEnum == BallgagClownEnums::Carried;
  if (!busy && !die && !hitDelayed && !SomeoneInJail()) CheckAmISeePlayer();
}

void BallgagClown::Animate() {
  Animator* a = anim.get();
  if (!a) return;
  // This class sets the speed only to 0 or runSpeed, so an exact comparison tells running from
  // standing.
  const bool running = myAgent->speed() == runSpeed;
  a->SetBool("crawlrun", running && carriying_);
  a->SetBool("run", running && !carriying_ && !die);
}

void BallgagClown::OpenDoorsAndStep() {
  if (GameObject* eye = head.get()) doorOpener.Run(*this, eye->transform(), kDoorRay);
  if (EnemyFootsteps* f = footsteps.get()) f->Step(myAgent->speed() == runSpeed);
}

void BallgagClown::Travel() {
  NavMeshAgent& agent = *myAgent;
  // Arrival is not judged while the path is still being computed.
  if (agent.pathPending()) return;
  if (!HasArrived(agent, kArrival, true) || agent.speed() == 0) {
    OpenDoorsAndStep();
    return;
  }
  // Stopping and leaving Idle make each arrival count once; the clown then waits for the point the
  // host draws.
  agent.SetSpeed(0);
  myEnum = BallgagClownEnums::Waiting;
  if (!IsRoomHost()) return;
  _randCount = DrawPatrolPoint(world().random(), static_cast<int>(creatureRandomPos.size()), _randCount, true);
  BallgagClownManager::Instance()->NewRandPos(_randCount);
}

// Downed or hiding, the target is still run down: only the pick-up or a vanish ends the chase.
void BallgagClown::Chase() {
  GameObject* target = targetPlayer_.get();
  if (!target) return;
  NavMeshAgent& agent = *myAgent;
  const float distance = Distance(transform().position(), target->transform().position());
  if (distance < kPickUpDistance) {
    // Speed 0 marks a pick-up this peer has already announced, so later frames spent within reach
    // send no further call.
    if (agent.speed() != 0) {
      PlayerList* list = evilDoll.get();
      if (list && list->FindByName(followedPlayerName)) {
        BallgagClownManager::Instance()->Carried();
        agent.SetSpeed(0);
      }
    }
  } else {
    agent.SetDestination(target->transform().position());
  }
  OpenDoorsAndStep();
}

void BallgagClown::Carry() {
  NavMeshAgent& agent = *myAgent;
  GameObject* cage = carriedArea.get();
  if (!cage) return;
  // Carried sets the speed to 0, so the first step never drops the player. Picked up 0.5 m from
  // the cage, the player passes the distance test, but that step only restores runSpeed and a
  // later one drops.
  if (Distance(transform().position(), cage->transform().position()) <= kDropDistance && agent.speed() != 0) {
    DropAtCage();
    return;
  }
  agent.SetSpeed(runSpeed);
  agent.SetDestination(cage->transform().position());
  OpenDoorsAndStep();
}

void BallgagClown::ReleaseCarried(PlayerRay& ray) {
  ray.DropPlayer();
  if (!ray.isMine()) ray.DropPlayerRPC();
}

void BallgagClown::DropAtCage() {
  NavMeshAgent& agent = *myAgent;
  agent.SetSpeed(0);
  carriying_ = false;
  if (PlayerRay* ray = TargetRay()) ReleaseCarried(*ray);
  if (AudioSource* loop = runLoop.get()) loop->Stop();
  myEnum = BallgagClownEnums::Waiting;
  if (!creatureRandomPos.empty())
    if (GameObject* home = creatureRandomPos[0].get()) agent.SetDestination(home->transform().position());
  agent.SetSpeed(runSpeed);
  // setidle comes after 0.25 s and starts another 7 s, so the vanish follows about 7.25 s after
  // the drop.
  Invoke("setidle", kIdleAfterDrop, [this] { setidle(); });
  hitDelayed = false;
  BallgagClownManager::Instance()->UpdateOpenDoorValue(BallgagClownManager::kEscapeValueAfterDrop);
}

void BallgagClown::setidle() {
  myEnum = BallgagClownEnums::Idle;
  // With the target forgotten, DieCorrect finds no ray and leaves the player already dropped
  // alone.
  targetPlayer_ = nullptr;
  Invoke("dieaftercarry", kVanishAfterIdle, [this] { dieaftercarry(); });
}

void BallgagClown::dieaftercarry() {
  // The timer runs on every peer, but one announcement is enough.
  if (IsRoomHost()) Die();
}

void BallgagClown::Die() { BallgagClownManager::Instance()->Die(); }

void BallgagClown::CheckAmISeePlayer() {
  PlayerList* list = evilDoll.get();
  GameObject* eye = head.get();
  if (!list || !eye) return;
  sight.CheckAmISeePlayer(*list, eye->transform(), [this](const std::string& name) {
    // Set at once, before Follow answers, so that this peer does not report a sighting again on
    // the next frame.
    hitDelayed = true;
    hitTimer = 0;
    FollowPlayer(name);
  });
}

void BallgagClown::FollowPlayer(std::string playerName) {
  // Holds the state steps until Follow names the target.
  myEnum = BallgagClownEnums::Waiting;
  BallgagClownManager::Instance()->FollowPlayer(std::move(playerName));
}

// A sighting sent before its peer heard of a pick-up must not take the clown off the player it
// already carries; a name that matches nobody starts no chase.
void BallgagClown::Follow(std::string _playerName) {
  if (die || carriying_) return;
  PlayerList* list = evilDoll.get();
  if (GameObject* t = list ? list->FindByName(_playerName) : nullptr) targetPlayer_ = t;
  GameObject* target = targetPlayer_.get();
  NavMeshAgent* agent = myAgent.get();
  if (!target || !agent) return;
  myEnum = BallgagClownEnums::Follow;
  followedPlayerName = std::move(_playerName);
  hitDelayed = true;
  hitTimer = 0;
  followTimer = 0;
  agent->SetSpeed(runSpeed);
  agent->SetDestination(target->transform().position());
  if (AudioSource* s = mySource.get()) s->PlayOneShot(followPlayerSfx, 1);
}

// Runs on every peer in the relay's order; the target's own peer then hangs its player from the
// clown's hand. A vanish relayed first leaves nobody to pick up.
void BallgagClown::Carried() {
  NavMeshAgent* agent = myAgent.get();
  if (die || !agent) return;
  agent->SetSpeed(0);
  carriying_ = true;
  if (GameObject* cage = carriedArea.get()) agent->SetDestination(cage->transform().position());
  myEnum = BallgagClownEnums::Carried;
  if (AudioSource* s = mySource.get()) s->PlayOneShot(laughSfx, 1);
  if (AudioSource* loop = runLoop.get()) {
    loop->loop = true;
    loop->Play();
  }
  if (PlayerRay* ray = TargetRay(); ray && !ray->jail) ray->Carried();
}

void BallgagClown::DieCorrect() {
  // Comes before the move to the roof, so the puff appears where the clown was.
  PlayParticle();
  // A hit 3 s after a drop leaves about 4.25 s on the vanish timer, which could otherwise end a
  // clown that has spawned again.
  CancelInvoke("setidle");
  CancelInvoke("dieaftercarry");
  PlayerRay* ray = TargetRay();
  // A player already hanging from the hand counts as carried, even before this peer heard of it.
  const bool holding = ray && ray->transform().IsChildOf(transform());
  if (carriying_ || holding) {
    carriying_ = false;
    if (ray) {
      ReleaseCarried(*ray);
      ray->jail = false;
    }
    if (AudioSource* loop = runLoop.get()) loop->Stop();
    hitDelayed = false;
    // While this flag is set, Update tests no sight, so a clown that spawns later would ignore
    // everyone.
    if (SchoolGameManager* director = SchoolGameManager::Instance()) director->someoneinjail = false;
  }
  die = true;
  myEnum = BallgagClownEnums::Waiting;
  if (NavMeshAgent* agent = myAgent.get()) {
    agent->SetSpeed(0);
    if (GameObject* roof = roofTeleportPos.get()) Place(*agent, roof->transform().position());
  }
  // Spawn does not switch the object on again, so its caller has to.
  gameObject().SetActive(false);
}

}  // namespace hb
