/*
 * Carries the clown's chase, capture, patrol, death and respawn to the peers as remote calls, and
 * works the cage lock. A plain method such as FollowPlayer sends the call, and its RPC twin does
 * the work wherever it arrives, handing it to the clown if there is one. Release swaps the dormant
 * figure for the live clown; OpenBallgag also sets `opened`, without which Update respawns
 * nothing. On the deciding peer Update counts while the clown is inactive, then draws a patrol
 * point and sends it out for Spawn.
 */
#include "game/enemies/BallgagClownManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/enemies/BallgagClown.h"
#include "game/enemies/Patrol.h"
#include "game/enemies/PlayerList.h"
#include "game/interaction/Door.h"
#include "game/interaction/PlayerRay.h"
#include "game/level/SchoolGameManager.h"
#include "game/player/PlayerSetup.h"
#include "engine/nav/NavMeshAgent.h"
#include "net/NetworkView.h"

namespace hb {

void BallgagClownManager::Declare(net::NetworkCalls& calls) {
  using enum net::RpcTarget;
  using enum net::ViewKind;
  calls.Operation("Trigger", &BallgagClownManager::Trigger);
  calls.Operation("OpenBallgag", &BallgagClownManager::OpenBallgag);
  calls.Operation("Die", &BallgagClownManager::Die);
  calls.Operation("OpenCageDoor", &BallgagClownManager::OpenCageDoor);
  calls.Operation("ComeForMe", &BallgagClownManager::ComeForMe);
  calls.Operation("ComeFor", &BallgagClownManager::ComeFor);
  calls.Operation("ShowCageLock", &BallgagClownManager::ShowCageLock);
  calls.Rpc("NewRandPosRPC", &BallgagClownManager::NewRandPosRPC, All, Scene);
  // Several peers may see, reach, hit or work the dial at once: these run in the relay's order
  // everywhere, so every peer ends in the same state.
  calls.Rpc("FollowPlayerRPC", &BallgagClownManager::FollowPlayerRPC, AllViaServer, Scene);
  calls.Rpc("CarriedRPC", &BallgagClownManager::CarriedRPC, AllViaServer, Scene);
  calls.Rpc("UpdateOpenDoorValueRPC", &BallgagClownManager::UpdateOpenDoorValueRPC, AllViaServer, Scene);
  calls.Rpc("OpenCageDoorRPC", &BallgagClownManager::OpenCageDoorRPC, All, Scene);
  calls.Rpc("DieRPC", &BallgagClownManager::DieRPC, AllViaServer, Scene);
  calls.Rpc("SpawnClownRPC", &BallgagClownManager::SpawnClownRPC, All, Scene);
  calls.Rpc("TriggerRPC", &BallgagClownManager::TriggerRPC, All, Scene);
}

// Leaves `opened` as it is, so a clown let out by TriggerRPC alone gets no respawns until
// OpenBallgag has run.
void BallgagClownManager::Release() {
  if (GameObject* old = oldClown.get()) old->SetActive(false);
  if (BallgagClown* c = clown.get()) c->gameObject().SetActive(true);
}

void BallgagClownManager::OpenBallgag() {
  Release();
  opened = true;
}

// The flag is cleared in TriggerRPC and not here: each peer stops sending once the call has run on
// it.
void BallgagClownManager::Trigger() {
  if (triggerisOn_) net::Rpc(*this, &BallgagClownManager::TriggerRPC);
}

void BallgagClownManager::TriggerRPC() {
  Release();
  triggerisOn_ = false;
}

void BallgagClownManager::NewRandPos(int _randPos) { net::Rpc(*this, &BallgagClownManager::NewRandPosRPC, _randPos); }

void BallgagClownManager::NewRandPosRPC(int _randPos) { StartRoutine(CreatureRandomPos(_randPos)); }

// The pause runs on each peer after the call arrives, and the clown is looked up only afterwards,
// since the reference may have emptied in the meantime.
Routine BallgagClownManager::CreatureRandomPos(int _randPos) {
  co_await Wait(kPatrolPause);
  if (BallgagClown* c = clown.get()) c->NewRandomPos(_randPos);
}

void BallgagClownManager::FollowPlayer(std::string _playerName) {
  net::Rpc(*this, &BallgagClownManager::FollowPlayerRPC, std::move(_playerName));
}

void BallgagClownManager::FollowPlayerRPC(std::string _playerName) {
  if (BallgagClown* c = clown.get()) c->Follow(std::move(_playerName));
}

void BallgagClownManager::Carried() { net::Rpc(*this, &BallgagClownManager::CarriedRPC); }

void BallgagClownManager::CarriedRPC() {
  if (BallgagClown* c = clown.get()) c->Carried();
}

void BallgagClownManager::UpdateOpenDoorValue(float _value) {
  net::Rpc(*this, &BallgagClownManager::UpdateOpenDoorValueRPC, _value);
}

// Clamps on arrival, so a sent 130 is stored as 100 and -5 as 0.
void BallgagClownManager::UpdateOpenDoorValueRPC(float _value) { openDoorValue = std::clamp(_value, 0.0f, 100.0f); }

void BallgagClownManager::OpenCageDoor() { net::Rpc(*this, &BallgagClownManager::OpenCageDoorRPC); }

// Every peer frees the caged player, so that all agree on who is caged (a caged player takes no
// enemy damage) and the clown looks for players again everywhere. The peer whose player worked
// the lock also closes the panel and lets that player move.
void BallgagClownManager::OpenCageDoorRPC() {
  if (Door* door = cageDoor.get()) door->Unlock();
  if (GameObject* g = doorCageTriggedCollider.get()) g->SetActive(false);
  SchoolGameManager* director = SchoolGameManager::Instance();
  if (director) director->someoneinjail = false;
  for (PlayerRay* ray : world().FindObjectsOfType<PlayerRay>(true)) ray->jail = false;
  GameObject* panel = director ? director->openCageLockPanel.get() : nullptr;
  if (!panel || !panel->activeSelf()) return;
  panel->SetActive(false);
  PlayerRay* own = director->playerRay.get();
  if (own && own->gameObject().activeInHierarchy() && own->enabled()) own->freeze = false;
}

void BallgagClownManager::Die() {
  BallgagClown* c = clown.get();
  // Spares a needless call when the clown is already dying; DieRPC tests again because calls sent
  // before the flag changed can still arrive.
  if (c && !c->die) net::Rpc(*this, &BallgagClownManager::DieRPC);
}

// Two hits in flight both arrive; a clown already gone vanishes only once.
void BallgagClownManager::DieRPC() {
  BallgagClown* c = clown.get();
  if (c && !c->die) c->DieCorrect();
}

void BallgagClownManager::SpawnClown() {
  BallgagClown* c = clown.get();
  if (!c) return;
  const int count = static_cast<int>(c->creatureRandomPos.size());
  // The point is drawn once, on the sender, and travels with the call; if each peer drew its own,
  // the copies could start in different places.
  net::Rpc(*this, &BallgagClownManager::SpawnClownRPC, DrawPatrolPoint(world().random(), count, 0, false));
}

void BallgagClownManager::SpawnClownRPC(int _randSpawnCount) {
  BallgagClown* c = clown.get();
  if (!c) return;
  c->gameObject().SetActive(true);
  c->Spawn(_randSpawnCount);
}

void BallgagClownManager::ComeForMe() {
  SchoolGameManager* director = SchoolGameManager::Instance();
  PlayerRay* own = director ? director->playerRay.get() : nullptr;
  PlayerSetup* setup = own ? own->playerSetup.get() : nullptr;
  if (setup) ComeFor(setup->playerName);
}

void BallgagClownManager::ComeFor(std::string playerName) {
  BallgagClown* c = clown.get();
  PlayerList* list = c ? c->evilDoll.get() : nullptr;
  GameObject* player = list ? list->FindByName(playerName) : nullptr;
  PlayerSetup* setup = player ? player->GetComponent<PlayerSetup>() : nullptr;
  PlayerRay* ray = setup ? setup->playerRay.get() : nullptr;
  if (!ray) return;
  // Released before the warp, so that the agent is moved on an active clown.
  OpenBallgag();
  if (NavMeshAgent* agent = c->myAgent.get()) agent->Warp(ray->transform().position() + FacingOf(*ray) * 3.0f);
  // FollowPlayer itself sends to everyone, so only the named player's peer calls it; otherwise
  // each peer running this method would send the same chase.
  if (list->LocalPlayerNamed(playerName)) FollowPlayer(std::move(playerName));
}

void BallgagClownManager::ShowCageLock() {
  SchoolGameManager* director = SchoolGameManager::Instance();
  GameObject* panel = director ? director->openCageLockPanel.get() : nullptr;
  PlayerRay* own = director ? director->playerRay.get() : nullptr;
  if (!panel || !own) return;
  panel->SetActive(true);
  own->freeze = true;
}

void BallgagClownManager::Update() {
  BallgagClown* c = clown.get();
  // Time counts only while the clown's own object is switched off, on the peer that decides, and
  // after OpenBallgag; an active clown leaves the timer where it stands.
  if (!c || c->gameObject().activeSelf() || !opened || !RoomHostDecides(world())) return;
  timer += world().time().deltaTime;
  if (timer < kRespawnSeconds) return;
  // Zeroed as the spawn call goes out, so that a call still under way is not followed by another
  // on the next frame.
  timer = 0;
  SpawnClown();
}

}  // namespace hb
