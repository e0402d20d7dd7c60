/*
 * Spawns through SpawnLocalPlayer at start, using its own point list.
 */
#include "game/lobby/TestSceneNetwork.h"

#include "game/lobby/PlayerSpawn.h"

namespace hb {

void TestSceneNetwork::Start() { SpawnLocalPlayer(*this, playerObj, playerSpawnPoint); }

}  // namespace hb
