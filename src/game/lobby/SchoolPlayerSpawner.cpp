#include "game/lobby/SchoolPlayerSpawner.h"

#include "game/lobby/PlayerSpawn.h"

namespace hb {

void SchoolPlayerSpawner::Start() { SpawnLocalPlayer(world(), playerPrefab, spawnPoints); }

}  // namespace hb
