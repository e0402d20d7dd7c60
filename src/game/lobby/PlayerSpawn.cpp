#include "game/lobby/PlayerSpawn.h"

#include "engine/core/World.h"
#include "net/Network.h"

namespace hb {

GameObject* SpawnLocalPlayer(World& world, const std::string& templateName, const std::vector<Vec3>& points) {
  net::Network* netw = net::Network::Of(world);
  if (!netw || !netw->IsConnectedAndReady() || !netw->InRoom() || points.empty()) return nullptr;
  int index = world.random().Range(0, static_cast<int>(points.size()));
  return netw->Instantiate(templateName, points[static_cast<size_t>(index)], Quat::Identity());
}

}  // namespace hb
