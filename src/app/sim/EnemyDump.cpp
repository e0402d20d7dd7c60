#include "app/sim/EnemyDump.h"

#include <cmath>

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
float Rounded(float v) { return std::round(v * 1000) / 1000; }
}  // namespace

void AddEnemyFields(GameObject& g, nlohmann::ordered_json& body) {
  Granny* granny = g.GetComponent<Granny>();
  if (!granny) return;
  body["state"] = StateName(granny->myEnum);
  GameObject* target = granny->targetPlayer();
  PlayerSetup* setup = target ? target->GetComponent<PlayerSetup>() : nullptr;
  body["target"] = setup ? setup->playerName : "";
  GrannyManager* manager = GrannyManager::Instance();
  body["health"] = manager ? manager->Health : 0;
  body["die"] = granny->die;
}

nlohmann::ordered_json DumpEnemies(World& w) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (Granny* g : w.FindObjectsOfType<Granny>(true)) {
    Vec3 p = g->transform().position();
    nlohmann::ordered_json e{{"object", g->gameObject().name()},
                             {"active", g->gameObject().activeInHierarchy()},
                             {"position", {Rounded(p.x), Rounded(p.y), Rounded(p.z)}}};
    AddEnemyFields(g->gameObject(), e);
    out.push_back(e);
  }
  return out;
}

}  // namespace hb::sim
