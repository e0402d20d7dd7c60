// PlayerRay's part in the school level: the RPCs that carry a player's arrival and actions to the
// level director on every peer (the handlers run on the copy of the sending player's object), and
// what "Interact" does at the level's keys, locks, ritual items, altar and CD.
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/interaction/PlayerRay.h"
#include "game/level/QuestPanel.h"
#include "game/level/SchoolGameManager.h"
#include "game/text/GameCanvas.h"
#include "net/Network.h"
#include "net/NetworkView.h"

namespace hb {

namespace {
SchoolGameManager* Director() { return SchoolGameManager::Instance(); }
}  // namespace

void PlayerRay::DeclareLevel(net::NetworkCalls& calls) {
  using enum net::RpcTarget;
  using enum net::ViewKind;
  calls.Rpc("UpdateConnectedPlayerCount", &PlayerRay::UpdateConnectedPlayerCount, AllBuffered, PlayerObject);
  calls.Rpc("GenerateSafeCode", &PlayerRay::GenerateSafeCode, All, PlayerObject);
  calls.Rpc("OpenRainEffectRPC", &PlayerRay::OpenRainEffectRPC, All, PlayerObject);
  calls.Rpc("CloseRainEffectRPC", &PlayerRay::CloseRainEffectRPC, All, PlayerObject);
  calls.Rpc("TakeKey", &PlayerRay::TakeKey, All, PlayerObject);
  calls.Rpc("OpenLock", &PlayerRay::OpenLock, All, PlayerObject);
  calls.Rpc("LoadGarageSceneMethodRPC", &PlayerRay::LoadGarageSceneMethodRPC, All, PlayerObject);
  calls.Operation("CheckAllPlayerIsLoading", &PlayerRay::CheckAllPlayerIsLoading);
  calls.Operation("LoadGarageSceneMethod", &PlayerRay::LoadGarageSceneMethod);
  calls.Operation("InteractKey", &PlayerRay::InteractKey);
  calls.Operation("InteractLock", &PlayerRay::InteractLock);
  calls.Operation("InteractRitualItem", &PlayerRay::InteractRitualItem);
  calls.Operation("InteractAltar", &PlayerRay::InteractAltar);
  calls.Operation("InteractCd", &PlayerRay::InteractCd);
}

void PlayerRay::ArriveInLevel() {
  SchoolGameManager* d = Director();
  if (!d) return;
  d->playerRay = this;
  net::Rpc(*this, &PlayerRay::UpdateConnectedPlayerCount);
}

void PlayerRay::UpdateConnectedPlayerCount() {
  if (SchoolGameManager* d = Director()) d->UpdateConnectedPlayerCount(*this);
}

void PlayerRay::CheckAllPlayerIsLoading() {
  if (SchoolGameManager* d = Director()) d->CheckAllPlayerIsLoading(*this);
}

void PlayerRay::generatesavecode() {
  if (SchoolGameManager* d = Director()) net::Rpc(*this, &PlayerRay::GenerateSafeCode, d->DrawSafeCode());
}

void PlayerRay::GenerateSafeCode(int code) {
  if (SchoolGameManager* d = Director()) d->SetNewSafeCode(code);
}

// The host starts the storm and schedules its end.
void PlayerRay::openraineffects() {
  net::Rpc(*this, &PlayerRay::OpenRainEffectRPC);
  Invoke("closeraineffects", SchoolGameManager::kRainSeconds, [this] { closeraineffects(); });
}

void PlayerRay::closeraineffects() { net::Rpc(*this, &PlayerRay::CloseRainEffectRPC); }

void PlayerRay::OpenRainEffectRPC() {
  if (SchoolGameManager* d = Director()) d->OpenRainEffect();
}

void PlayerRay::CloseRainEffectRPC() {
  if (SchoolGameManager* d = Director()) d->CloseRainEffect();
}

void PlayerRay::TakeKey(std::string takeType) {
  if (SchoolGameManager* d = Director()) d->TakeKey(takeType);
  PlaySound(takeItemSfx, 1);
}

void PlayerRay::OpenLock(std::string lockColor) {
  if (SchoolGameManager* d = Director()) d->OpenLock(lockColor);
}

void PlayerRay::LoadGarageSceneMethod() { net::Rpc(*this, &PlayerRay::LoadGarageSceneMethodRPC); }

// The room host moves the room; the others follow it (automatic scene synchronisation).
void PlayerRay::LoadGarageSceneMethodRPC() {
  net::Network* n = net::Network::Of(world());
  if (!n || !n->InRoom()) world().scenes().Load(1);
  else if (n->IsRoomHost()) n->LoadLevel(1);
}

void PlayerRay::InteractKey(std::string colour) { net::Rpc(*this, &PlayerRay::TakeKey, std::move(colour)); }

void PlayerRay::InteractLock(std::string colour) {
  SchoolGameManager* d = Director();
  if (!d) return;
  bool held = colour == "red" ? d->hasRedKey : colour == "blue" ? d->hasBlueKey : colour == "yellow" && d->hasYellowKey;
  if (held) net::Rpc(*this, &PlayerRay::OpenLock, std::move(colour));
  else ShowWarning("You have to find the " + colour + " key");
}

void PlayerRay::InteractRitualItem(std::string itemName) { net::Rpc(*this, &PlayerRay::TakeRitualItem, itemName); }

// Each item the players carry (its pick-up gone from the level, its icon shown) goes on the altar.
void PlayerRay::InteractAltar() {
  SchoolGameManager* d = Director();
  GameCanvas* canvas = GameCanvas::Instance();
  if (!d || !canvas) return;
  for (const auto& row : SchoolGameManager::RitualTable()) {
    const Ref<GameObject>& level = d->*row.levelObject;
    const Ref<GameObject>& icon = canvas->*row.icon;
    if (level && !level->activeSelf() && icon && icon->activeSelf())
      net::Rpc(*this, &PlayerRay::PutRitualObjectRPC, std::string(row.name));
  }
}

void PlayerRay::InteractCd() {
  net::Rpc(*this, &PlayerRay::TakeKey, std::string("cd"));
  if (QuestPanel* quests = QuestPanel::Instance()) {
    quests->ObjectiveCompleted(5);
    quests->OpenObjective(6);
  }
}

}  // namespace hb
