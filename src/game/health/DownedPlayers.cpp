/*
 * Answers both questions by searching the world for PlayerRay objects on each call, keeping no
 * list of its own.
 */
#include "game/health/DownedPlayers.h"

#include "game/interaction/PlayerRay.h"
#include "game/level/SchoolGameManager.h"

namespace hb {

namespace {
constexpr size_t kTrackedPlayers = 6;
}

bool AllPlayerDie(World& w) {
  if (!SchoolGameManager::Instance()) return false;
  auto rays = w.FindObjectsOfType<PlayerRay>(true);
  // Without this test the loop below would find nobody standing and report a game over before any
  // player exists.
  if (rays.empty()) return false;
  for (size_t i = 0; i < rays.size() && i < kTrackedPlayers; ++i)
    if (!rays[i]->die) return false;
  return true;
}

PlayerRay* OwnPlayerRay(World& w) {
  for (PlayerRay* r : w.FindObjectsOfType<PlayerRay>(true))
    if (r->isMine()) return r;
  return nullptr;
}

}  // namespace hb
