#include "game/enemies/SightTest.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "game/enemies/PlayerList.h"
#include "game/interaction/PlayerRay.h"
#include "game/player/PlayerSetup.h"

namespace hb {

void SightTest::CheckAmISeePlayer(const PlayerList& list, const Transform& eye,
                                  const std::function<void(const std::string&)>& seen) const {
  const Vec3 from = eye.position();
  for (size_t i = 0; i < list.players.size() && i < PlayerList::kSeenPlayers; ++i) {
    GameObject* pivot = list.players[i].get();
    PlayerSetup* setup = PlayerList::SetupOf(list.players[i]);
    if (!pivot || !setup) continue;
    const Vec3 to = pivot->transform().position();
    RaycastHit hit;
    if (!Physics::Linecast(from, to, hit)) continue;
    GameObject* first = hit.gameObject();
    if (!first || !first->CompareTag("Player")) continue;
    if (Angle(to - from, eye.forward()) > playerLookFov) continue;
    if (Distance(from, hit.point) > playerSeeDistance) continue;
    PlayerRay* ray = setup->playerRay.get();
    if (!ray || ray->die) continue;
    if (alsoRequires && !alsoRequires(*setup)) continue;
    seen(setup->playerName);
  }
}

}  // namespace hb
