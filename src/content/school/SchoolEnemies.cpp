/*
 * Supplies the shared player list, Granny's placement and the door search that also serves the
 * creature. PlacePlayerList creates the list that is later passed to the enemies, so it has to run
 * before them.
 */
#include "content/school/SchoolEnemies.h"

#include <limits>

#include "content/build/Blocks.h"
#include "game/enemies/EvilDollControllerManager.h"
#include "game/enemies/GrannyManager.h"
#include "game/enemies/PlayerList.h"
#include "game/interaction/Door.h"
#include "net/NetworkView.h"

namespace hb::content {

// Safes and metal cabinets are passed over even when closer. The comparison is strict, so of two
// doors at equal distance the earlier in the list wins.
Door* NearestDoor(const std::vector<Door*>& doors, Vec3 at) {
  Door* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (Door* d : doors)
    if (float dist = Distance(d->transform().position(), at); !d->isSafe && !d->isMetalCabinet && dist < best) {
      best = dist;
      nearest = d;
    }
  return nearest;
}

PlayerList* PlacePlayerList(World& w) {
  GameObject* doll = Empty(w, "EvilDoll");
  auto* list = doll->AddComponent<PlayerList>();
  doll->AddComponent<net::NetworkView>(kEvilDollManagerViewId);
  doll->AddComponent<EvilDollControllerManager>()->playerList = list;
  return list;
}

GrannyObjects PlaceGranny(World& w, PlayerList* players, const GameObject& start, const GameObject& patrol,
                          const std::vector<Door*>& doors) {
  std::vector<GameObject*> points;
  for (Transform* t : patrol.transform().children()) points.push_back(&t->gameObject());
  const Vec3 at = start.transform().position();
  // Hangs 2.8 above her start and is switched off before being handed to BuildGranny as her light.
  GameObject* lamp = Lamp(w, "grannyLight", {at + Vec3{0, 2.8f, 0}}, Color{1, 0.25f, 0.2f, 1}, 1.2f, 8);
  lamp->SetActive(false);
  GrannyObjects g = BuildGranny(w, {.position = at, .yawDegrees = start.transform().eulerAngles().y,
                                    .patrolPoints = points, .players = players,
                                    .managerViewId = kGrannyManagerViewId, .lights = {lamp}});
  // If no door qualifies, Granny is still built and returned, but no door event will trigger her.
  if (Door* door = NearestDoor(doors, at)) {
    Ref<GrannyManager> manager = g.manager;
    door->DoorEvents.AddListener([manager] {
      if (manager) manager->Trigger();
    });
  }
  return g;
}

}  // namespace hb::content
