/*
 * Runs the doll's patrol, sight, chase and strike as a small state machine that Update steps once
 * a frame. Waiting bridges the gaps, Idle heads for a patrol point until Travel finds it reached,
 * and Follow hands the frame to Chase. A new point or target is not applied where it is decided:
 * it goes out through the manager and comes back to the methods that take the drawn values as
 * arguments. The states share speed, which Gait turns into animation, footsteps and agent motion,
 * and hitDelayed with hitTimer_, which limit sight and strikes.
 */
#include "game/enemies/EvilDoll.h"

#include <cstdio>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Widgets.h"
#include "game/enemies/EnemyFootsteps.h"
#include "game/enemies/EvilDollControllerManager.h"
#include "game/enemies/Patrol.h"
#include "game/enemies/PlayerList.h"
#include "game/interaction/PlayerRay.h"
#include "game/level/SchoolGameManager.h"
#include "game/player/PlayerSetup.h"

namespace hb {

namespace {
constexpr float kArrivalPause = 2.0f;
constexpr float kStateDelay = 0.5f;
constexpr float kNewPointAfterChase = 1.0f;
constexpr float kDashAfterStrike = 2.0f;
// How long a peer that asked for a chase waits for the relay to bring it back before it may ask
// again; a round trip is far shorter.
constexpr float kFollowRequestWait = 1.0f;

EvilDollControllerManager* Manager() { return EvilDollControllerManager::Instance(); }
}  // namespace

bool EvilDoll::IsRoomHost() const { return DecidesHere(world()); }

void EvilDoll::Declare(ComponentCalls& calls) {
  calls.Operation("DeadEvillDoll", &EvilDoll::DeadEvillDoll);
  calls.Operation("ScreamEvillDoll", &EvilDoll::ScreamEvillDoll);
  calls.Operation("AgonyEvillDoll", &EvilDoll::AgonyEvillDoll);
  calls.Operation("HittedEvillDoll", &EvilDoll::HittedEvillDoll);
  calls.Operation("OpenEvilDollCanvas", &EvilDoll::OpenEvilDollCanvas);
  calls.Operation("AttackEvillDoll", &EvilDoll::AttackEvillDoll);
  calls.Operation("followback", &EvilDoll::followback);
}

void EvilDoll::Start() {
  hitTimer_ = 0;
  hitDelayed = true;
  doorOpener.youcanopendoor = true;
  // A player whose playerRay has jail set fails this extra condition; one with no playerRay passes
  // it.
  sight.alsoRequires = [](const PlayerSetup& s) { return !(s.playerRay && s.playerRay->jail); };
  if (EnemyFootsteps* f = footsteps.get()) {
    f->walkSpeed = walkSpeed;
    f->runSpeed = runSpeed;
    f->table.walk = FootstepPace{walkFootstepsDelay, 0.15f};
    f->table.run = FootstepPace{runFootstepsDelay, 0.15f};
    // The flag is read at each call, so a death after Start still silences the steps. The lambda
    // holds this, so the doll must outlive its use.
    f->isDead = [this] { return dead; };
  }
}

std::string EvilDoll::TargetName() const {
  GameObject* t = targetPlayer.get();
  PlayerSetup* s = t ? t->GetComponent<PlayerSetup>() : nullptr;
  return s ? s->playerName : "";
}

void EvilDoll::PlayOnce(const AudioClip& clip, float volume) {
  if (AudioSource* s = evilDollSource.get()) s->PlayOneShot(clip, volume);
}

// The host test is made when the call is scheduled, not when it comes due. The name is also the
// key for CancelInvoke, and any name but "followback" draws a new patrol point.
void EvilDoll::ScheduleOnHost(const char* name, float delay) {
  if (!IsRoomHost()) return;
  if (std::string_view(name) == "followback") Invoke(name, delay, [this] { followback(); });
  else Invoke(name, delay, [this] { NewRandomPos(); });
}

void EvilDoll::SetDestination(const Ref<GameObject>& point) {
  NavMeshAgent* agent = myAgent.get();
  if (agent && point) agent->SetDestination(point->transform().position());
}

// EvilDollBody reads these two parameters to choose a walk or run variant, so copies move alike
// only if every peer gets the same pair.
void EvilDoll::SetGaitValues(int _walkValue, int _runValue) {
  walkValue = _walkValue;
  runValue = _runValue;
  if (Animator* a = anim.get()) {
    a->SetInteger("walkvalue", _walkValue);
    a->SetInteger("runvalue", _runValue);
  }
}

// ---- patrol ----

void EvilDoll::EvilDollStart(int _randCount) {
  // The index arrives from a peer and is checked against this copy's list: with 4 points, -1 and 4
  // are both dropped and the doll stays as it was.
  if (_randCount < 0 || _randCount >= static_cast<int>(patrolPositions.size())) return;
  randomCount = _randCount;
  SetDestination(patrolPositions[_randCount]);
  myEnum = EvillDollEnum::Idle;
  speed = walkSpeed;  // walking even in a hardcore game
}

// Only draws and sends. Range leaves out its upper end, so the walk variant is 1 or 2 and the run
// variant 1 to 3; a value above 0.5 gives code 2, a run, otherwise 1, a walk.
void EvilDoll::NewRandomPos() {
  Random& r = random;
  const int index = DrawPatrolPoint(r, static_cast<int>(patrolPositions.size()), randomCount, true);
  const int code = r.Value() > 0.5f ? 2 : 1;
  const int wv = r.Range(1, 3);
  const int rv = r.Range(1, 4);
  if (EvilDollControllerManager* m = Manager()) m->NewRandPos(index, code, wv, rv);
}

// Code 5 makes the receiving doll laugh and move at fastSpeed; the run variant is fixed at 2
// instead of drawn.
void EvilDoll::NewRandomPosButHitPlayer() {
  Random& r = random;
  const int index = DrawPatrolPoint(r, static_cast<int>(patrolPositions.size()), randomCount, true);
  const int wv = r.Range(1, 3);
  if (EvilDollControllerManager* m = Manager()) m->NewRandPos(index, 5, wv, 2);
}

// A doll lying on the floor takes no orders: a patrol call already relayed when it fell would
// otherwise slide the body across the floor.
void EvilDoll::NewRandomPos(int _randCount, int movementCount, int _walkValue, int _runValue) {
  if (fall || _randCount < 0 || _randCount >= static_cast<int>(patrolPositions.size())) return;
  // Waiting keeps Travel from testing arrival for half a second after the new destination is set.
  // The speed chosen below applies during that wait, and an unknown code leaves it at 0.
  myEnum = EvillDollEnum::Waiting;
  speed = 0;
  randomCount = _randCount;
  SetDestination(patrolPositions[_randCount]);
  Invoke("SetEnumIdle", kStateDelay, [this] { SetEnumIdle(); });
  const SchoolGameManager* director = SchoolGameManager::Instance();
  switch (movementCount) {
    case 1: speed = director && director->hardcoreMode ? runSpeed : walkSpeed; break;
    case 2: speed = runSpeed; break;
    case 5:
      speed = fastSpeed;
      PlayOnce(evilDollLaugh, 1);
      break;
    default: break;
  }
  SetGaitValues(_walkValue, _runValue);
}

// ---- per frame ----

// The order is the order every peer runs: cool-down, health bar, gait, state, door ray, sight.
void EvilDoll::Update() {
  const float dt = world().time().deltaTime;
  CoolDown(dt);
  ShowHealth();
  // Gait comes before the states, so a speed set by Travel, Chase or Sight reaches the agent in
  // the next frame.
  Gait();
  if (myEnum == EvillDollEnum::Idle) Travel();
  // A frame spent outside Follow clears the timer, so the next chase starts with its full 15
  // seconds.
  if (myEnum == EvillDollEnum::Follow) Chase(dt);
  else followTimer_ = 0;
  if (GameObject* eye = evilDollRay.get()) doorOpener.Run(*this, eye->transform(), rayLenght);
  if (followRequested_ > 0) followRequested_ -= dt;
  if (myEnum != EvillDollEnum::Follow && !fall) Sight();
}

void EvilDoll::CoolDown(float dt) {
  if (hitDelayed) return;
  hitTimer_ += dt;
  if (hitTimer_ >= kCoolDown) {
    hitDelayed = true;
    hitTimer_ = 0;
  }
}

void EvilDoll::ShowHealth() {
  if (Image* bar = healthBarImage.get()) bar->fillAmount = health * 0.01f;
  Text* txt = healthBarTxt.get();
  // shownHealth_ starts as NaN, which equals nothing, so the first frame with a text writes it;
  // later the string is rebuilt only when health changes.
  if (!txt || health == shownHealth_) return;
  shownHealth_ = health;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%.0f", static_cast<double>(health));
  txt->text = digits;
}

void EvilDoll::Gait() {
  Animator* a = anim.get();
  EnemyFootsteps* f = footsteps.get();
  // Exact comparison works while speed is assigned from these fields and not computed. Another
  // nonzero value leaves the animator flags as they were and starts no step.
  const bool walking = speed == walkSpeed;
  const bool running = !walking && (speed == runSpeed || speed == fastSpeed);
  if (a && (walking || running || speed == 0)) {
    a->SetBool("walk", walking);
    a->SetBool("run", running);
  }
  if (f) f->Step(walking || running);
  // A standing doll keeps its path but does not steer along it at all.
  if (NavMeshAgent* agent = myAgent.get()) {
    agent->SetSpeed(speed);
    agent->SetStopped(speed == 0);
  }
}

void EvilDoll::Travel() {
  NavMeshAgent* agent = myAgent.get();
  // Every peer stops its own copy on arrival, but only the host schedules the next point. Leaving
  // Idle keeps that from being scheduled again each frame.
  if (!agent || !HasArrived(*agent, kArrival, true)) return;
  speed = 0;
  myEnum = EvillDollEnum::Waiting;
  ScheduleOnHost("NewRandomPos", kArrivalPause);
}

void EvilDoll::Sight() {
  if (dead) return;
  // Sight reaches 15 when ready, nothing in the first 3.5 seconds of a cool-down, then 3 until it
  // ends. At 2 seconds nobody is seen; at 5 a player 2.5 away can start a chase.
  if (hitDelayed) {
    sight.playerSeeDistance = kFarSight;
    CheckAmISeePlayer();
  } else if (hitTimer_ >= kBlindAfterStrike) {
    sight.playerSeeDistance = kNearSight;
    CheckAmISeePlayer();
  } else {
    sight.playerSeeDistance = kFarSight;
  }
}

void EvilDoll::CheckAmISeePlayer() {
  PlayerList* list = players.get();
  GameObject* eye = evilDollRay.get();
  // While a request is on its way no second one is made, or one sighting would send a call every
  // frame.
  if (!list || !eye || followRequested_ > 0) return;
  sight.CheckAmISeePlayer(*list, eye->transform(), [this](const std::string& name) {
    hitDelayed = true;
    hitTimer_ = 0;
    FollowPlayer(name);
  });
}

// ---- chase ----

void EvilDoll::FollowPlayer(std::string _playerName) {
  EvilDollControllerManager* m = Manager();
  if (!m) return;
  // A patrol call still due on this peer would replace the chase's destination, so it is withdrawn
  // by name.
  CancelInvoke("NewRandomPos");
  myEnum = EvillDollEnum::Waiting;
  followRequested_ = kFollowRequestWait;
  // A moving doll keeps its gait and sends the name alone. A standing one needs a speed drawn,
  // since at speed 0 Chase could neither close in nor strike.
  if (speed != 0) {
    m->FollowPlayer(std::move(_playerName));
    return;
  }
  Random& r = random;
  const int wv = r.Range(1, 3);
  const int rv = r.Range(1, 4);
  const bool run = r.Value() > 0.5f;
  speed = run ? runSpeed : walkSpeed;
  m->FollowPlayer2(std::move(_playerName), run ? 2 : 1, wv, rv);
}

void EvilDoll::FollowPlayerMethod(std::string _playerName) {
  PlayerList* list = players.get();
  GameObject* target = list ? list->FindByName(_playerName) : nullptr;
  // Cleared before the checks, so after a refused chase sight may ask again without waiting out
  // the second.
  followRequested_ = 0;
  // Nobody by that name, or the doll lies on the floor: no chase starts.
  if (!target || fall) return;
  // Peers that did not see the player become ready here too; Chase re-aims and strikes only while
  // hitDelayed is true.
  hitDelayed = true;
  hitTimer_ = 0;
  targetPlayer = target;
  if (NavMeshAgent* agent = myAgent.get()) agent->SetDestination(target->transform().position());
  myEnum = EvillDollEnum::Follow;
}

void EvilDoll::FollowPlayerMethod2(std::string _playerName, int _movementCount, int _walkValue, int _runValue) {
  FollowPlayerMethod(std::move(_playerName));
  // If no chase is under way after that call, the sent gait is dropped and the doll keeps its own.
  if (myEnum != EvillDollEnum::Follow) return;
  speed = _movementCount == 2 ? runSpeed : _movementCount == 1 ? walkSpeed : 0;
  SetGaitValues(_walkValue, _runValue);
}

void EvilDoll::followback() {
  const std::string name = TargetName();
  if (!name.empty()) FollowPlayer(name);
}

void EvilDoll::Chase(float dt) {
  followTimer_ += dt;
  GameObject* target = targetPlayer.get();
  PlayerSetup* setup = target ? target->GetComponent<PlayerSetup>() : nullptr;
  // The chased player left the room: the chase ends as if it had hidden.
  if (!setup) {
    GiveUp(false);
    return;
  }
  // Within 1.25 the frame ends here, so hiding and the time limit count only farther away. Strike
  // clears both speed and hitDelayed, which stops a second blow in the next frame.
  if (Distance(transform().position(), target->transform().position()) <= kStrikeDistance) {
    if (speed != 0 && hitDelayed && !dead) Strike(setup->playerName);
    return;
  }
  if (hitDelayed)
    if (NavMeshAgent* agent = myAgent.get()) agent->SetDestination(target->transform().position());
  PlayerRay* ray = setup->playerRay.get();
  // Hiding ends the chase without a cool-down, so full sight stays; reaching 15 seconds starts
  // one, blind at first.
  if (ray && ray->hide) GiveUp(false);
  else if (followTimer_ >= kChaseLimit) GiveUp(true);
}

void EvilDoll::GiveUp(bool coolDown) {
  if (coolDown) {
    hitTimer_ = 0;
    hitDelayed = false;
  }
  speed = 0;
  myEnum = EvillDollEnum::Waiting;
  // On every peer: each sends its own patrol call and the relay's last one decides everywhere.
  Invoke("NewRandomPos", kNewPointAfterChase, [this] { NewRandomPos(); });
}

void EvilDoll::Strike(const std::string& victim) {
  hitTimer_ = 0;
  hitDelayed = false;
  speed = 0;
  PlayerList* list = players.get();
  // Every peer has cooled down its own copy by now, but only the victim's goes on, so one blow is
  // announced once and draws one dash.
  if (!list || !list->LocalPlayerNamed(victim)) return;
  AttackEvillDoll(victim);
  Invoke("NewRandomPosButHitPlayer", kDashAfterStrike, [this] { NewRandomPosButHitPlayer(); });
  PlayOnce(hitImpact, 1);
}

bool EvilDoll::AllPlayerDie() const {
  const PlayerList* list = players.get();
  // A missing list counts as everybody dead.
  return !list || list->AllPlayerDie();
}

// Updates this peer's list alone; the manager's operation of the same name reaches every peer.
void EvilDoll::PlayerConnected() {
  if (PlayerList* list = players.get()) list->PlayerConnected();
}

}  // namespace hb
