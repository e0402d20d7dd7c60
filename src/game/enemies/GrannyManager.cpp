#include "game/enemies/GrannyManager.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/enemies/CopyCorrection.h"
#include "game/enemies/Granny.h"
#include "net/Network.h"
#include "net/NetworkView.h"

namespace hb {

namespace {
// The pause before a move, by the idle variant she stands in.
float PauseFor(int idleCount) {
  switch (idleCount) {
    case 0: return 2.0f;
    case 1: return 4.4f;
    case 2: return 5.2f;
    default: return 0;
  }
}
}  // namespace

void GrannyManager::Declare(net::NetworkCalls& calls) {
  using enum net::RpcTarget;
  using enum net::ViewKind;
  calls.Operation("Trigger", &GrannyManager::Trigger);
  calls.Operation("Die", &GrannyManager::Die);
  calls.Rpc("NewRandPosRPC", &GrannyManager::NewRandPosRPC, All, Scene);
  calls.Rpc("ChangeIdleCountRPC", &GrannyManager::ChangeIdleCountRPC, All, Scene);
  // Several peers may see, strike or hit her at once: these run in the relay's order everywhere.
  calls.Rpc("FollowPlayerRPC", &GrannyManager::FollowPlayerRPC, AllViaServer, Scene);
  calls.Rpc("AttackGrannyRPC", &GrannyManager::AttackGrannyRPC, AllViaServer, Scene);
  calls.Rpc("TriggerRPC", &GrannyManager::TriggerRPC, All, Scene);
  calls.Rpc("DieRPC", &GrannyManager::DieRPC, AllViaServer, Scene);
  calls.Rpc("CorrectPositionRPC", &GrannyManager::CorrectPositionRPC, All, Scene);
}

void GrannyManager::NewRandPos(int _randPos, int _speedCount, int _idleCount) {
  net::Rpc(*this, &GrannyManager::NewRandPosRPC, _randPos, _speedCount, _idleCount);
}

void GrannyManager::NewRandPosRPC(int _randPos, int _speedCount, int _idleCount) {
  StartRoutine(CreatureRandomPos(_randPos, _speedCount, _idleCount));
}

Routine GrannyManager::CreatureRandomPos(int _randPos, int _speedCount, int _idleCount) {
  if (float pause = PauseFor(_idleCount); pause > 0) co_await Wait(pause);
  if (Granny* g = granny.get()) g->NewRandomPos(_randPos, _speedCount);
}

void GrannyManager::ChangeIdleCount(int _idleCount) { net::Rpc(*this, &GrannyManager::ChangeIdleCountRPC, _idleCount); }

void GrannyManager::ChangeIdleCountRPC(int _idleCount) {
  if (Granny* g = granny.get()) g->ChangeIdleCount(_idleCount);
}

void GrannyManager::FollowPlayer(std::string _playerName) {
  net::Rpc(*this, &GrannyManager::FollowPlayerRPC, std::move(_playerName));
}

void GrannyManager::FollowPlayerRPC(std::string _playerName) {
  if (Granny* g = granny.get()) g->Follow(std::move(_playerName));
}

void GrannyManager::AttackGranny(int _attackType, std::string playerName) {
  net::Rpc(*this, &GrannyManager::AttackGrannyRPC, _attackType, std::move(playerName));
}

void GrannyManager::AttackGrannyRPC(int _attackType, std::string playerName) {
  if (Granny* g = granny.get()) g->AttackMethod(_attackType, std::move(playerName));
}

void GrannyManager::Trigger() {
  if (triggerisOn_) net::Rpc(*this, &GrannyManager::TriggerRPC);
}

void GrannyManager::TriggerRPC() {
  // Several peers may send the release at once (a door event fires on every peer); the first
  // to arrive lets her loose, the others would only repeat the scream and the position timer.
  if (!triggerisOn_) return;
  if (Granny* g = granny.get()) g->gameObject().SetActive(true);
  triggerisOn_ = false;
  for (const Ref<GameObject>& light : lightObjs)
    if (GameObject* l = light.get()) l->SetActive(true);
  if (AudioSource* s = _sound.get()) s->PlayOneShot(jumpscareClip, 1);
  // On every peer: whoever is room host when it comes due sends.
  InvokeRepeating("SendPosition", CopyCorrection::kPeriod, CopyCorrection::kPeriod, [this] { SendPosition(); });
}

void GrannyManager::SendPosition() {
  net::Network* net = net::Network::Of(world());
  Granny* g = granny.get();
  if (!net || !net->IsRoomHost() || !g || g->die || !g->gameObject().activeInHierarchy()) return;
  const NavMeshAgent* agent = g->myAgent.get();
  net::Rpc(*this, &GrannyManager::CorrectPositionRPC, g->transform().position(), agent ? agent->velocity() : Vec3{});
}

void GrannyManager::CorrectPositionRPC(Vec3 at, Vec3 velocity) {
  Granny* g = granny.get();
  NavMeshAgent* agent = g ? g->myAgent.get() : nullptr;
  if (agent && !g->die) CopyCorrection::Apply(world(), *agent, at, velocity);
}

void GrannyManager::Die() {
  Granny* g = granny.get();
  if (g && !g->die) net::Rpc(*this, &GrannyManager::DieRPC);
}

// Two hits in flight at her last health both arrive; the corpse takes no second death.
void GrannyManager::DieRPC() {
  Granny* g = granny.get();
  if (!g || g->die) return;
  Health -= kAxeDamage;
  if (AudioSource* s = g->mySource.get()) s->PlayOneShot(g->grannyPain, 1);
  if (Health <= 0) g->Die();
  else if (Animator* a = g->anim.get()) a->SetTrigger("hitted");
}

}  // namespace hb
