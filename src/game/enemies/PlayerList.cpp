/*
 * Gathers the camera pivots of the tagged player objects and answers questions about the players
 * behind them. Queries go from pivot to CameraPivot to PlayerSetup, and for the downed state on to
 * PlayerRay; a missing link gives null, which the loops skip. The list changes only when
 * PlayerConnected rebuilds it.
 */
#include "game/enemies/PlayerList.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/interaction/PlayerRay.h"
#include "game/player/CameraPivot.h"
#include "game/player/PlayerSetup.h"
#include "net/Network.h"

namespace hb {

void PlayerList::PlayerConnected() {
  players.clear();
  for (GameObject* player : world().FindGameObjectsWithTag("Player"))
    if (PlayerRay* ray = player->GetComponent<PlayerRay>()) players.push_back(ray->myCamPivot);
}

bool PlayerList::AllPlayerDie() const {
  // An entry that leads to no ray counts as not standing, and with eight entries the last two are
  // not looked at.
  for (size_t i = 0; i < players.size() && i < kSeenPlayers; ++i)
    if (PlayerRay* ray = RayOf(players[i]); ray && !ray->die) return false;
  return true;
}

PlayerSetup* PlayerList::SetupOf(const Ref<GameObject>& entry) {
  GameObject* pivot = entry.get();
  CameraPivot* c = pivot ? pivot->GetComponent<CameraPivot>() : nullptr;
  return c ? c->playerSetup.get() : nullptr;
}

PlayerRay* PlayerList::RayOf(const Ref<GameObject>& entry) {
  PlayerSetup* setup = SetupOf(entry);
  return setup ? setup->playerRay.get() : nullptr;
}

GameObject* PlayerList::FindByName(const std::string& playerName) const {
  GameObject* found = nullptr;
  for (const Ref<GameObject>& entry : players)
    if (PlayerSetup* s = SetupOf(entry); s && s->playerName == playerName) found = &s->gameObject();
  return found;
}

PlayerSetup* PlayerList::LocalPlayerNamed(const std::string& playerName) const {
  net::Network* net = net::Network::Of(world());
  // The nickname test comes first, so another peer's player gives null even when the list holds
  // that name.
  if (!net || net->nickname() != playerName) return nullptr;
  PlayerSetup* found = nullptr;
  for (const Ref<GameObject>& entry : players)
    if (PlayerSetup* s = SetupOf(entry); s && s->playerName == playerName) found = s;
  return found;
}

}  // namespace hb
