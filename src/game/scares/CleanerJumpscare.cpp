/*
 * Splits each scare into an entry that sends an RPC and a handler that runs when the RPC arrives.
 * The entry only reads its ready flag and the handler spends it through Spend, so a scare is used
 * up where it plays. The three mop scares go on as timed routines, while the woman, the corpse and
 * the dead man are switched on at once.
 */
#include "game/scares/CleanerJumpscare.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/scares/CrawlerWoman.h"
#include "game/scares/ScareActions.h"
#include "net/NetworkView.h"

namespace hb {

void CleanerJumpscare::Declare(net::NetworkCalls& calls) {
  using enum net::RpcTarget;
  using enum net::ViewKind;
  calls.Operation("Trigged", &CleanerJumpscare::Trigged);
  calls.Operation("TriggedBasketball", &CleanerJumpscare::TriggedBasketball);
  calls.Operation("TriggedClass", &CleanerJumpscare::TriggedClass);
  calls.Operation("TriggedWoman", &CleanerJumpscare::TriggedWoman);
  calls.Operation("TriggedCorpse", &CleanerJumpscare::TriggedCorpse);
  calls.Operation("TriggedDeadMan", &CleanerJumpscare::TriggedDeadMan);
  calls.Rpc("TriggedRPC", &CleanerJumpscare::TriggedRPC, All, Scene);
  calls.Rpc("TriggedRPCBasketball", &CleanerJumpscare::TriggedRPCBasketball, All, Scene);
  calls.Rpc("TriggedRPCClass", &CleanerJumpscare::TriggedRPCClass, All, Scene);
  calls.Rpc("TriggedWomanRPC", &CleanerJumpscare::TriggedWomanRPC, All, Scene);
  calls.Rpc("TriggedCorpseRPC", &CleanerJumpscare::TriggedCorpseRPC, All, Scene);
  calls.Rpc("TriggedDeadManRPC", &CleanerJumpscare::TriggedDeadManRPC, All, Scene);
}

void CleanerJumpscare::Trigged() {
  // The flag is left set here: if it were cleared before the RPC arrived, Spend would return false
  // in TriggedRPC and this peer would miss the scare.
  if (jumpscare1) net::Rpc(*this, &CleanerJumpscare::TriggedRPC);
}
void CleanerJumpscare::TriggedBasketball() {
  if (jumpscare2) net::Rpc(*this, &CleanerJumpscare::TriggedRPCBasketball);
}
void CleanerJumpscare::TriggedClass() {
  if (jumpscare3) net::Rpc(*this, &CleanerJumpscare::TriggedRPCClass);
}
void CleanerJumpscare::TriggedWoman() {
  if (jumpscare4) net::Rpc(*this, &CleanerJumpscare::TriggedWomanRPC);
}
void CleanerJumpscare::TriggedCorpse() {
  if (jumpscare5) net::Rpc(*this, &CleanerJumpscare::TriggedCorpseRPC);
}
void CleanerJumpscare::TriggedDeadMan() {
  if (jumpscare6) net::Rpc(*this, &CleanerJumpscare::TriggedDeadManRPC);
}

void CleanerJumpscare::TriggedRPC() {
  if (Spend(jumpscare1)) StartRoutine(Lab());
}
void CleanerJumpscare::TriggedRPCBasketball() {
  if (Spend(jumpscare2)) StartRoutine(Basketball());
}
void CleanerJumpscare::TriggedRPCClass() {
  if (Spend(jumpscare3)) StartRoutine(Classroom());
}

void CleanerJumpscare::TriggedWomanRPC() {
  if (!Spend(jumpscare4)) return;
  if (CrawlerWoman* woman = crawlerWoman.get()) {
    // She is inactive until now, so she is shown before Fall starts her routine. If the reference
    // is empty, the scare is still spent.
    woman->gameObject().SetActive(true);
    woman->Fall();
  }
}

void CleanerJumpscare::TriggedCorpseRPC() {
  if (Spend(jumpscare5)) Show(corpseObj, true);
}
void CleanerJumpscare::TriggedDeadManRPC() {
  if (Spend(jumpscare6)) Show(deadmanObj, true);
}

Routine CleanerJumpscare::Lab() {
  Release(mopRb, true);
  co_await Wait(0.1f);
  PlayOn(cleanerSource, effectClip);
  for (const Ref<GameObject>& light : allLabLights) Show(light, true);
  co_await Wait(2.0f);
  // Caught about 2.1 s after it was let go (0.1 + 2.0), wherever it is by then. The lab lights
  // stay as they were set.
  Release(mopRb, false);
}

Routine CleanerJumpscare::Basketball() {
  Release(mopRbBasketball, true);
  co_await Wait(0.1f);
  PlayOn(cleanerSourceBasketball, effectClipBasketball);
  co_await Wait(1.0f);
  // The crash comes from the vent's own source, 1.1 s after the mop is let go; the mop is held
  // again at about 5.1 s.
  PlayOn(ventAudioSource, crashclipBasketball);
  co_await Wait(4.0f);
  Release(mopRbBasketball, false);
}

Routine CleanerJumpscare::Classroom() {
  Release(mopRbClass, true);
  co_await Wait(0.1f);
  PlayOn(cleanerSourceClass, effectClipBasketball);
  co_await Wait(0.4f);
  // Here the shriek and the crash share one source, with the crash 0.4 s behind. PlayOneShot does
  // not cut off a clip that is already playing.
  PlayOn(cleanerSourceClass, crashclipBasketball);
  co_await Wait(4.0f);
  Release(mopRbClass, false);
}

}  // namespace hb
