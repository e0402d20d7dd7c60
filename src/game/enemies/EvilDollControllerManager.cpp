#include "game/enemies/EvilDollControllerManager.h"

#include "engine/core/GameObject.h"
#include "game/enemies/PlayerList.h"
#include "net/NetworkView.h"

namespace hb {

void EvilDollControllerManager::Declare(net::NetworkCalls& calls) {
  using enum net::RpcTarget;
  using enum net::ViewKind;
  calls.Operation("PlayerConnected", &EvilDollControllerManager::PlayerConnected);
  calls.Rpc("PlayerConnectedRPC", &EvilDollControllerManager::PlayerConnectedRPC, All, Scene);
}

void EvilDollControllerManager::PlayerConnected() { net::Rpc(*this, &EvilDollControllerManager::PlayerConnectedRPC); }

void EvilDollControllerManager::PlayerConnectedRPC() {
  if (PlayerList* list = playerList.get()) list->PlayerConnected();
}

}  // namespace hb
