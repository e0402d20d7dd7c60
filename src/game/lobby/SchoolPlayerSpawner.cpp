/*
 * Passes its template name and points to SpawnLocalPlayer at start.
 */
#include "game/lobby/SchoolPlayerSpawner.h"

#include "game/lobby/PlayerSpawn.h"

namespace hb {

void SchoolPlayerSpawner::Start() { SpawnLocalPlayer(*this, playerPrefab, spawnPoints); }

}  // namespace hb
