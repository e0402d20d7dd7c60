/*
 * Drives the tricycle's wandering and its lookout for players. The deciding peer draws each point
 * and sends it by TricycleStartRPC, so the walk starts from the same index on the peers that
 * receive it. Update steps the walk, matches sound and wheels to the speed, and then either looks
 * for players or counts down the horn's pause.
 */
#include "game/enemies/Tricycle.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/enemies/EvilDollControllerManager.h"
#include "game/enemies/Patrol.h"
#include "game/enemies/PlayerList.h"
#include "game/enemies/RotateBicycleWheel.h"
#include "net/NetworkView.h"

namespace hb {

void Tricycle::Declare(net::NetworkCalls& calls) {
  using enum net::RpcTarget;
  using enum net::ViewKind;
  calls.Operation("TricyleStartNow", &Tricycle::TricyleStartNow);
  calls.Rpc("TricycleStartRPC", &Tricycle::TricycleStartRPC, All, Scene);
}

void Tricycle::TricyleStartNow() {
  if (DecidesHere(world())) Invoke("RatStart", kFirstMoveDelay, [this] { RatStart(); });
}

// The first draw may give any point, while the later ones ask for a point other than the current
// one.
void Tricycle::RatStart() { net::Rpc(*this, &Tricycle::TricycleStartRPC, walk.Draw(random, false)); }

void Tricycle::NewRandomRatPoints() { net::Rpc(*this, &Tricycle::TricycleStartRPC, walk.Draw(random, true)); }

void Tricycle::TricycleStartRPC(int _randCount) { StartWalkingRat(_randCount); }

void Tricycle::StartWalkingRat(int _randCount) { walk.StartWalkingRat(*this, myAgent.get(), _randCount); }

void Tricycle::Update() {
  if (walk.Step(myAgent.get()) && DecidesHere(world()))
    Invoke("NewRandomRatPoints", RatWalk::kNextPointDelay, [this] { NewRandomRatPoints(); });
  if (walk.speed == walk.walkSpeed) Ride(true);
  else if (walk.speed == walk.stopSpeed) Ride(false);
  // Sight and cooldown exclude each other: the frame in which the timer reaches 60 s only clears
  // the flag, and looking resumes in the next frame.
  if (!hitDelayed_) {
    CheckAmISeePlayer();
  } else {
    hitTimer_ += world().time().deltaTime;
    if (hitTimer_ >= kHornCoolDown) hitDelayed_ = false;
  }
}

void Tricycle::Ride(bool on) {
  // Update calls this every frame, so the loop is started only when its enabled state changes;
  // otherwise Play would be called again each frame.
  if (AudioSource* loop = bicycleloop.get(); loop && loop->enabled() != on) {
    loop->SetEnabled(on);
    if (on) loop->Play();
  }
  for (const Ref<RotateBicycleWheel>& w : {frontWheel, backWheel})
    if (RotateBicycleWheel* wheel = w.get(); wheel && wheel->enabled() != on) wheel->SetEnabled(on);
}

// Every player seen in one frame sounds the horn once, and on the room host calls the doll once.
void Tricycle::CheckAmISeePlayer() {
  PlayerList* list = evilDoll.get();
  GameObject* eye = evilDollRay.get();
  if (!list || !eye) return;
  sight.CheckAmISeePlayer(*list, eye->transform(), [this](const std::string&) {
    // Setting the flag does not stop the current sight pass, so a second player seen in it still
    // gets a call and resets the timer to 0 again.
    hitDelayed_ = true;
    hitTimer_ = 0;
    CallDollHere();
  });
}

void Tricycle::CallDollHere() {
  // The sight test runs on every peer, so the horn is played locally without a message, and only
  // the doll's call is limited to the deciding peer.
  if (DecidesHere(world()))
    if (EvilDollControllerManager* m = EvilDollControllerManager::Instance()) m->CallDollTricylePosition();
  if (AudioSource* s = mySource.get()) s->PlayOneShot(horn, 1);
}

}  // namespace hb
