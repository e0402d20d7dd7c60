/*
 * Runs one rat as a loop of draw, walk, arrive and wait. The peer that decides draws a point and
 * hands it to RatManager, which brings it back through StartWalkingRat; Update then steps the
 * walk, picks the clip from the speed and times the squeaks. The dead flag ends the loop for good.
 */
#include "game/enemies/Rat.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/enemies/Patrol.h"
#include "game/enemies/RatManager.h"

namespace hb {

void Rat::RatStartNow() {
  if (DecidesHere(world())) Invoke("RatStart", kFirstMoveDelay, [this] { RatStart(); });
}

void Rat::RatStart() {
  if (RatManager* m = RatManager::Instance()) m->StartWalkingRat(walk.Draw(random, false), ratNumber);
}

void Rat::NewRandomRatPoints() {
  if (RatManager* m = RatManager::Instance()) m->StartWalkingRat(walk.Draw(random, true), ratNumber);
}

void Rat::StartWalkingRat(int _randCount) {
  // A start can still arrive after the death, and this test drops it.
  if (!dead) walk.StartWalkingRat(*this, myAgent.get(), _randCount);
}

void Rat::Update() {
  if (dead) return;
  // Step is true only in the frame of arrival, so each arrival queues one new draw.
  if (walk.Step(myAgent.get()) && DecidesHere(world()))
    Invoke("NewRandomRatPoints", RatWalk::kNextPointDelay, [this] { NewRandomRatPoints(); });
  if (walk.speed == walk.walkSpeed) PlayClip("walk");
  else if (walk.speed == walk.stopSpeed) PlayClip("idle");
  if (timer >= ratSfxTimer) {
    Squeak();
    timer = 0;
  } else {
    timer += world().time().deltaTime;
  }
}

void Rat::PlayClip(const char* clip) {
  Animator* a = ratAnimation.get();
  // Update asks for a clip every frame, so Play runs only when the state differs.
  if (a && a->currentState() != clip) a->Play(clip);
}

void Rat::Squeak() {
  AudioSource* s = ratSource.get();
  if (s && !ratsfxs.empty()) s->PlayOneShot(ratsfxs[random.Range(0, static_cast<int>(ratsfxs.size()))], 1);
}

// A dead rat stays dead: nothing revives it and it squeaks no more after this last one.
void Rat::Dead() {
  if (dead) return;
  walk.travelling = false;
  walk.speed = walk.stopSpeed;
  CancelInvoke("NewRandomRatPoints");
  // A setidle still pending from the last start would set travelling again on the dead rat.
  CancelInvoke("setidle");
  dead = true;
  if (GameObject* icon = ratIcon.get()) icon->SetActive(false);
  PlayClip("death");
  if (NavMeshAgent* agent = myAgent.get()) {
    agent->SetSpeed(0);
    agent->SetEnabled(false);
  }
  Squeak();
}

}  // namespace hb
