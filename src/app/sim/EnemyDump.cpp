#include "app/sim/EnemyDump.h"

#include <cmath>

#include "game/enemies/BallgagClown.h"
#include "game/enemies/BallgagClownManager.h"
#include "game/enemies/Creature.h"
#include "game/enemies/Granny.h"
#include "game/enemies/GrannyManager.h"
#include "game/player/PlayerSetup.h"

namespace hb::sim {

namespace {
const char* StateName(GrannyEnum e) {
  switch (e) {
    case GrannyEnum::Idle: return "Idle";
    case GrannyEnum::Waiting: return "Waiting";
    case GrannyEnum::Follow: return "Follow";
  }
  return "?";
}
const char* StateName(BallgagClownEnums e) {
  switch (e) {
    case BallgagClownEnums::Idle: return "Idle";
    case BallgagClownEnums::Waiting: return "Waiting";
    case BallgagClownEnums::Follow: return "Follow";
    case BallgagClownEnums::Carried: return "Carried";
  }
  return "?";
}
const char* StateName(CreatureEnum e) { return e == CreatureEnum::Idle ? "Idle" : "Waiting"; }
float Rounded(float v) { return std::round(v * 1000) / 1000; }

std::string NameOf(const GameObject* player) {
  const PlayerSetup* setup = player ? player->GetComponent<PlayerSetup>() : nullptr;
  return setup ? setup->playerName : "";
}

void AddGranny(Granny& granny, nlohmann::ordered_json& body) {
  body["state"] = StateName(granny.myEnum);
  body["target"] = NameOf(granny.targetPlayer());
  GrannyManager* manager = GrannyManager::Instance();
  body["health"] = manager ? manager->Health : 0;
  body["die"] = granny.die;
}

void AddClown(BallgagClown& clown, nlohmann::ordered_json& body) {
  body["state"] = StateName(clown.myEnum);
  body["target"] = NameOf(clown.targetPlayer());
  body["carried"] = clown.carriying() ? NameOf(clown.targetPlayer()) : "";
  body["die"] = clown.die;
  if (BallgagClownManager* manager = BallgagClownManager::Instance()) {
    body["timer"] = Rounded(manager->timer);
    body["openDoorValue"] = manager->openDoorValue;
  }
}

void AddCreature(Creature& creature, nlohmann::ordered_json& body) {
  body["state"] = StateName(creature.myEnum);
  body["die"] = creature.die;
}
}  // namespace

void AddEnemyFields(GameObject& g, nlohmann::ordered_json& body) {
  if (Granny* granny = g.GetComponent<Granny>()) AddGranny(*granny, body);
  if (BallgagClown* clown = g.GetComponent<BallgagClown>()) AddClown(*clown, body);
  if (Creature* creature = g.GetComponent<Creature>()) AddCreature(*creature, body);
}

nlohmann::ordered_json DumpEnemies(World& w) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (GameObject* g : w.objects()) {
    if (g->destroyed() || !(g->GetComponent<Granny>() || g->GetComponent<BallgagClown>() || g->GetComponent<Creature>()))
      continue;
    Vec3 p = g->transform().position();
    nlohmann::ordered_json e{{"object", g->name()},
                             {"active", g->activeInHierarchy()},
                             {"position", {Rounded(p.x), Rounded(p.y), Rounded(p.z)}}};
    AddEnemyFields(*g, e);
    out.push_back(e);
  }
  return out;
}

}  // namespace hb::sim
