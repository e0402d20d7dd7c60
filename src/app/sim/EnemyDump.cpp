#include "app/sim/EnemyDump.h"

#include <cmath>

#include "game/enemies/EvilDoll.h"
#include "game/enemies/BallgagClown.h"
#include "game/enemies/BallgagClownManager.h"
#include "game/enemies/Creature.h"
#include "game/enemies/Granny.h"
#include "game/enemies/GrannyManager.h"
#include "game/enemies/Rat.h"
#include "game/enemies/Tricycle.h"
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
const char* StateName(EvillDollEnum e) {
  switch (e) {
    case EvillDollEnum::Idle: return "Idle";
    case EvillDollEnum::Waiting: return "Waiting";
    case EvillDollEnum::Follow: return "Follow";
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

bool AddGranny(GameObject& g, nlohmann::ordered_json& body) {
  Granny* granny = g.GetComponent<Granny>();
  if (!granny) return false;
  body["state"] = StateName(granny->myEnum);
  body["target"] = NameOf(granny->targetPlayer());
  GrannyManager* manager = GrannyManager::Instance();
  body["health"] = manager ? manager->Health : 0;
  body["die"] = granny->die;
  return true;
}

bool AddDoll(GameObject& g, nlohmann::ordered_json& body) {
  EvilDoll* doll = g.GetComponent<EvilDoll>();
  if (!doll) return false;
  body["state"] = StateName(doll->myEnum);
  body["target"] = doll->TargetName();
  body["health"] = doll->health;
  body["fall"] = doll->fall;
  body["die"] = doll->dead;
  body["mortal"] = doll->isDeadable;
  return true;
}

bool AddRat(GameObject& g, nlohmann::ordered_json& body) {
  Rat* rat = g.GetComponent<Rat>();
  if (!rat) return false;
  body["state"] = rat->ratEnum() == RatEnum::Idle ? "Idle" : "Waiting";
  body["die"] = rat->dead;
  return true;
}

bool AddTricycle(GameObject& g, nlohmann::ordered_json& body) {
  Tricycle* trike = g.GetComponent<Tricycle>();
  if (!trike) return false;
  body["state"] = trike->ratEnum() == TricyleEnum::Idle ? "Idle" : "Waiting";
  body["hornCoolDown"] = trike->hitDelayed();
  return true;
}

bool AddClown(GameObject& g, nlohmann::ordered_json& body) {
  BallgagClown* clown = g.GetComponent<BallgagClown>();
  if (!clown) return false;
  body["state"] = StateName(clown->myEnum);
  body["target"] = NameOf(clown->targetPlayer());
  body["carried"] = clown->carriying() ? NameOf(clown->targetPlayer()) : "";
  body["die"] = clown->die;
  if (BallgagClownManager* manager = BallgagClownManager::Instance()) {
    body["timer"] = Rounded(manager->timer);
    body["openDoorValue"] = manager->openDoorValue;
  }
  return true;
}

bool AddCreature(GameObject& g, nlohmann::ordered_json& body) {
  Creature* creature = g.GetComponent<Creature>();
  if (!creature) return false;
  body["state"] = StateName(creature->myEnum);
  body["die"] = creature->die;
  return true;
}

template <typename T>
void DumpAll(World& w, nlohmann::ordered_json& out) {
  for (T* e : w.FindObjectsOfType<T>(true)) {
    Vec3 p = e->transform().position();
    nlohmann::ordered_json row{{"object", e->gameObject().name()},
                               {"active", e->gameObject().activeInHierarchy()},
                               {"position", {Rounded(p.x), Rounded(p.y), Rounded(p.z)}}};
    AddEnemyFields(e->gameObject(), row);
    out.push_back(row);
  }
}
}  // namespace

void AddEnemyFields(GameObject& g, nlohmann::ordered_json& body) {
  for (auto add : {AddGranny, AddDoll, AddRat, AddTricycle, AddClown, AddCreature})
    if (add(g, body)) return;
}

nlohmann::ordered_json DumpEnemies(World& w) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  DumpAll<Granny>(w, out);
  DumpAll<EvilDoll>(w, out);
  DumpAll<Rat>(w, out);
  DumpAll<Tricycle>(w, out);
  DumpAll<BallgagClown>(w, out);
  DumpAll<Creature>(w, out);
  return out;
}

}  // namespace hb::sim
