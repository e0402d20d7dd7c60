/*
 * Gives scenario "op" steps a damage call, carried by an object that Install adds to a world.
 */
#include "app/sim/ScenarioDamage.h"

#include "engine/core/World.h"
#include "game/health/DownedPlayers.h"
#include "game/interaction/PlayerRay.h"

namespace hb::sim {

void ScenarioDamage::Declare(ComponentCalls& calls) {
  calls.Operation("DamageLocalPlayer", &ScenarioDamage::DamageLocalPlayer);
}

void ScenarioDamage::DamageLocalPlayer(int amount, bool shot) {
  if (PlayerRay* own = OwnPlayerRay(world())) own->Damage(amount, shot);
  else world().log().Warn("ScenarioDamage: no local player to damage");
}

void ScenarioDamage::Install(World& w) {
  GameObject* g = w.CreateObject("ScenarioDamage");
  g->AddComponent<ScenarioDamage>();
  // The runner installs this before it loads scene 0, so the object has to survive scene loads.
  w.DontDestroyOnLoad(g);
}

}  // namespace hb::sim
