// The evil doll's strike, the weapon hits on it, its falls, its wake-up and death, and the calls
// that stop it where it stands (scream, agony, the tricycle's call, the end of the ritual).
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/enemies/AttackDelivery.h"
#include "game/enemies/EvilDoll.h"
#include "game/enemies/EvilDollControllerManager.h"
#include "game/enemies/PlayerList.h"
#include "game/enemies/RatIcons.h"
#include "game/interaction/PlayerRay.h"
#include "game/level/QuestPanel.h"
#include "game/player/PlayerSetup.h"

namespace hb {

namespace {
constexpr float kDamageDelay = 1.0f;
constexpr int kDamageType1 = 40, kDamageType2 = 50;
constexpr float kIdleHitPause = 0.2f, kFollowHitPause = 0.1f, kWaitingHitPause = 0.5f;
constexpr float kScreamPause = 2.0f, kAgonyPause = 5.0f;
constexpr float kRitualScreamDelay = 1.0f;
// Without rats to soften it, every hit costs this much more.
constexpr float kNoRatsExtra = 2;

// The instance may be null, so each caller tests it; without a manager the decision is simply
// dropped.
EvilDollControllerManager* Manager() { return EvilDollControllerManager::Instance(); }

void Trigger(const Ref<Animator>& anim, const char* name) {
  if (Animator* a = anim.get()) a->SetTrigger(name);
}
}  // namespace

// The type is drawn once, here, and sent along, so that every peer plays the same strike. The
// upper bound is excluded, which leaves 1 or 2.
void EvilDoll::AttackEvillDoll(std::string _playerName) {
  const int type = random.Range(1, 3);
  if (EvilDollControllerManager* m = Manager()) m->AttackEvillDoll(type, std::move(_playerName));
}

// The animation plays on every peer that gets the call, but the damage needs LocalPlayerNamed to
// find the victim, so one strike is not counted once per peer.
void EvilDoll::AttackMethod(int _attacktype, std::string _playerName) {
  if (Animator* a = anim.get()) {
    a->SetInteger("attacktype", _attacktype);
    a->SetTrigger("attack");
  }
  PlayerList* list = players.get();
  PlayerSetup* victim = list ? list->LocalPlayerNamed(_playerName) : nullptr;
  PlayerRay* ray = victim ? victim->playerRay.get() : nullptr;
  if (!ray) return;
  // The routine runs on the victim, so the damage lands even if the doll is gone by then.
  ray->evilDollHead = evilDollRay;
  ray->DollIsHitYou();
  // Type 1 costs 40 and any other type 50, one second after the strike begins.
  ray->StartRoutine(DelayedDamage(ray, _attacktype == 1 ? kDamageType1 : kDamageType2, kDamageDelay, false));
}

void EvilDoll::DeadEvillDoll() {
  if (fall || dead) return;
  if (EvilDollControllerManager* m = Manager()) m->EvilDollDead();
}

// What a hit does depends on isDeadable. Until the ritual canvas has opened, a hit only knocks the
// doll down for a while and leaves health alone; afterwards it costs health and can kill.
void EvilDoll::DeadMethod(int _damage) {
  if (dead) return;
  if (!isDeadable) {
    KnockDown();
    // A hit sent before the doll fell can arrive while it lies. The old routine has to stop, or it
    // would raise the doll on the first hit's schedule.
    if (_wakeuproutine) StopRoutine(_wakeuproutine);
    _wakeuproutine = StartRoutine(Wakeup());
    Lie(true);
    hitTimer_ = 0;
    hitDelayed = false;
    return;
  }
  const RatIcons* icons = ratIcons.get();
  const int rats = icons ? icons->GetRatCount() : 0;
  // Each rat takes one point off the hit: damage 10 with 3 rats costs 7, while with no rats it
  // costs 10 + 2 = 12.
  health -= static_cast<float>(_damage - rats);
  if (rats == 0) health -= kNoRatsExtra;
  if (health > 0) {
    HittedMethod();
    return;
  }
  health = 0;
  KnockDown();
  Lie(true);
  // From here on both DeadEvillDoll and DeadMethod return at once, so a further hit cannot
  // complete the objective again.
  dead = true;
  if (QuestPanel* quests = QuestPanel::Instance()) {
    quests->ObjectiveCompleted(4);
    quests->OpenObjective(7);
  }
  if (GameObject* end = endGameTrigger.get()) end->SetActive(true);
}

// Shared by the temporary fall and the death. Pending patrol moves go first, since one coming due
// would send a lying doll walking.
void EvilDoll::KnockDown() {
  CancelInvoke("NewRandomPos");
  CancelInvoke("NewRandomPosButHitPlayer");
  // A patrol call's pending state change must not stand a lying doll up.
  CancelInvoke("SetEnumIdle");
  myEnum = EvillDollEnum::Waiting;
  speed = 0;
  if (Animator* a = anim.get()) {
    a->SetBool("wakeup", false);
    a->SetTrigger("die");
  }
}

// Swaps the two colliders and sets fall with them, so the shape that can be hit matches the pose.
// While fall is set, DeadEvillDoll sends no hits.
void EvilDoll::Lie(bool lying) {
  if (Collider* c = deadCollider.get()) c->SetEnabled(lying);
  if (Collider* c = normalCollider.get()) c->SetEnabled(!lying);
  fall = lying;
}

// The doll counts as fallen until the rising animation has had its time, so hits during the rise
// are still ignored by DeadEvillDoll. Every peer stands its own copy up, but only the room host
// goes on to choose what comes next: a scream or a patrol move, at even odds.
Routine EvilDoll::Wakeup() {
  co_await Wait(kLieBeforeWaking);
  Trigger(anim, "wakeup");
  co_await Wait(kWakingSeconds);
  Lie(false);
  myEnum = EvillDollEnum::Idle;
  if (!IsRoomHost()) co_return;
  co_await Wait(kDecideAfterWaking);
  if (random.Value() > 0.5f) ScreamEvillDoll();
  else NewRandomPos();
}

void EvilDoll::HittedMethod() {
  CancelInvoke("NewRandomPos");
  CancelInvoke("NewRandomPosButHitPlayer");
  speed = 0;
  Trigger(anim, "hitted");
  // The pause depends on what the hit interrupted: 0.2 s for a patrol, 0.1 s for a chase, which is
  // then resumed, and 0.5 s when already standing. myEnum must therefore be read before it is
  // overwritten below.
  switch (myEnum) {
    case EvillDollEnum::Idle: ScheduleOnHost("NewRandomPos", kIdleHitPause); break;
    case EvillDollEnum::Follow: ScheduleOnHost("followback", kFollowHitPause); break;
    case EvillDollEnum::Waiting: ScheduleOnHost("NewRandomPos", kWaitingHitPause); break;
  }
  myEnum = EvillDollEnum::Waiting;
}

void EvilDoll::ScreamMethod() {
  StopFor("scream", kScreamPause);
}

void EvilDoll::AgonyMethod() {
  StopFor("agony", kAgonyPause);
}

// Stops the doll for one animation. The earlier patrol calls are cancelled before the new one is
// scheduled, or an old one could move the doll in the middle of its scream or agony.
void EvilDoll::StopFor(const char* trigger, float pause) {
  CancelInvoke("NewRandomPos");
  CancelInvoke("NewRandomPosButHitPlayer");
  myEnum = EvillDollEnum::Waiting;
  speed = 0;
  Trigger(anim, trigger);
  ScheduleOnHost("NewRandomPos", pause);
}

// Only a patrolling doll answers; one that chases, stands or lies carries on. The pending patrol
// move is cancelled so that it cannot replace the tricycle as destination.
void EvilDoll::CallDollTricylePos() {
  GameObject* at = tricycle.get();
  if (myEnum != EvillDollEnum::Idle || fall || !at) return;
  CancelInvoke("NewRandomPos");
  if (NavMeshAgent* agent = myAgent.get()) agent->SetDestination(at->transform().position());
  speed = runSpeed;
  runValue = 2;
  if (Animator* a = anim.get()) a->SetInteger("runvalue", 2);
}

// isDeadable also marks that the ritual has ended, so it is set last: the first call plays the
// impact and schedules the scream, and a repeated call only shows the canvas again.
void EvilDoll::OpenEvilDollCanvasMethod() {
  if (!isDeadable) {
    PlayOnce(hitImpact2, 0.5f);
    Invoke("evillDollScream", kRitualScreamDelay, [this] { evillDollScream(); });
  }
  if (GameObject* canvas = evilDollCanvas.get()) canvas->SetActive(true);
  isDeadable = true;
}

void EvilDoll::OpenEvilEye() {
  for (const Ref<GameObject>& eye : {eye1, eye2})
    if (GameObject* e = eye.get()) e->SetActive(true);
}

void EvilDoll::ScreamEvillDoll() {
  if (EvilDollControllerManager* m = Manager()) m->EvilDollScream();
}
void EvilDoll::AgonyEvillDoll() {
  if (EvilDollControllerManager* m = Manager()) m->EvilDollAgony();
}
void EvilDoll::HittedEvillDoll() {
  if (EvilDollControllerManager* m = Manager()) m->EvilDollHitted();
}
void EvilDoll::OpenEvilDollCanvas() {
  if (EvilDollControllerManager* m = Manager()) m->OpenEvilDollCanvas();
}

}  // namespace hb
