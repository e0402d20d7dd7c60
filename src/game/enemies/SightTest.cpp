#include "game/enemies/SightTest.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "game/enemies/PlayerList.h"
#include "game/interaction/PlayerRay.h"
#include "game/player/PlayerSetup.h"

namespace hb {

namespace {
// No part of a player's body is further than this from its camera pivot: a player whose pivot is
// further than the range plus this cannot be the first thing a line meets within the range.
constexpr float kBodyReach = 2.5f;
}  // namespace

// The tests that need no ray come first and a frame with nobody near casts none: a cast costs far
// more than they do, and every enemy runs this every frame on every peer. The outcome is that of
// the conditions in any order.
void SightTest::CheckAmISeePlayer(const PlayerList& list, const Transform& eye,
                                  const std::function<void(const std::string&)>& seen) const {
  const Vec3 from = eye.position();
  const size_t count = std::min(list.players.size(), PlayerList::kSeenPlayers);
  bool anyNear = false;
  for (size_t i = 0; i < count && !anyNear; ++i)
    if (GameObject* pivot = list.players[i].get())
      anyNear = Distance(from, pivot->transform().position()) <= playerSeeDistance + kBodyReach;
  if (!anyNear) return;
  for (size_t i = 0; i < count; ++i) {
    GameObject* pivot = list.players[i].get();
    PlayerSetup* setup = PlayerList::SetupOf(list.players[i]);
    if (!pivot || !setup) continue;
    const Vec3 to = pivot->transform().position();
    if (Angle(to - from, eye.forward()) > playerLookFov) continue;
    PlayerRay* ray = setup->playerRay.get();
    if (!ray || ray->die) continue;
    if (alsoRequires && !alsoRequires(*setup)) continue;
    RaycastHit hit;
    if (!Physics::Linecast(from, to, hit)) continue;
    GameObject* first = hit.gameObject();
    if (!first || !first->CompareTag("Player")) continue;
    if (Distance(from, hit.point) > playerSeeDistance) continue;
    seen(setup->playerName);
  }
}

}  // namespace hb
