/*
 * Hands the name to the network if the world has one, and stores it either way.
 */
#include "game/lobby/PlayerNickname.h"

#include "engine/core/World.h"
#include "net/Network.h"

namespace hb {

void SetPlayerNickname(World& world, const std::string& nickname) {
  if (net::Network* net = net::Network::Of(world)) net->SetNickname(nickname);
  world.settings().SetString(kNicknameKey, nickname);
}

}  // namespace hb
