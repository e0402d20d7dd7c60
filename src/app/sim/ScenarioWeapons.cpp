/*
 * Lets scenarios act on the local player's weapon through named operations. Install puts the
 * component on its own object that survives scene loads, Declare publishes the operations, and
 * each operation looks up the local player afresh, logging a warning and changing nothing when
 * there is none.
 */
#include "app/sim/ScenarioWeapons.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "game/health/DownedPlayers.h"
#include "game/interaction/PlayerRay.h"

namespace hb::sim {

void ScenarioWeapons::Declare(ComponentCalls& calls) {
  calls.Operation("PressHit", &ScenarioWeapons::PressHit);
  calls.Operation("ArmLocalPlayer", &ScenarioWeapons::ArmLocalPlayer);
}

void ScenarioWeapons::PressHit() {
  PlayerRay* own = OwnPlayerRay(world());
  if (!own) return world().log().Warn("ScenarioWeapons: no local player to press hit");
  const char* held = own->RevolverHeld() ? "revolver" : own->AxeHeld() ? "axe" : "nothing";
  world().log().Write(std::string("PressHit: ") + held + ", " + std::to_string(own->bulletCount) + " bullets");
  // Down and up before the frame: the frame sees the button go down once.
  world().input().Press("hit");
  world().input().Release("hit");
}

void ScenarioWeapons::ArmLocalPlayer(const std::string& weapon, int bullets) {
  PlayerRay* own = OwnPlayerRay(world());
  if (!own) return world().log().Warn("ScenarioWeapons: no local player to arm");
  // Tested before either Take call, so a refused request leaves weapon and bullets as they were.
  if (own->RevolverHeld() || own->AxeHeld()) return world().log().Warn("ScenarioWeapons: the player holds a weapon");
  if (weapon == "revolver") own->TakeRevolver();
  else if (weapon == "axe") own->TakeAxe();
  else return world().log().Warn("ScenarioWeapons: no weapon \"" + weapon + "\"");
  // Runs last, so the requested count replaces the old one; -3 becomes 0.
  own->bulletCount = std::clamp(bullets, 0, PlayerRay::kMaxBullets);
}

void ScenarioWeapons::Install(World& w) {
  GameObject* g = w.CreateObject("ScenarioWeapons");
  g->AddComponent<ScenarioWeapons>();
  w.DontDestroyOnLoad(g);
}

}  // namespace hb::sim
