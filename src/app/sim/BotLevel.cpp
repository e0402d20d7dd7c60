/*
 * Answers questions about the school from two sources and changes nothing in either. Room lookups
 * use the fixed plan, converting between plan cells and world positions; the rest reads live scene
 * objects or the SchoolGameManager instance. No answer is kept between calls, so each holds only
 * for the moment it is asked. With no manager, the key, CD and ritual queries answer false or
 * empty.
 */
#include "app/sim/BotLevel.h"

#include <cctype>

#include "content/school/SchoolPlan.h"
#include "engine/ui/Widgets.h"
#include "game/enemies/EvilDoll.h"
#include "game/enemies/Granny.h"
#include "game/interaction/PlayerRay.h"
#include "game/level/SchoolGameManager.h"
#include "game/text/GameCanvas.h"

namespace hb::sim::level {

namespace school = content::school;

std::vector<std::string> RoomNames() {
  std::vector<std::string> out;
  for (const school::Room& r : school::Rooms()) out.push_back(r.name);
  return out;
}

bool RoomCentre(const std::string& room, Vec3& at) {
  for (const school::Room& r : school::Rooms())
    if (r.name == room) {
      // The last column and row belong to the room, hence the added 1: columns 2 to 4 span 2 to 5,
      // with the middle at 3.5.
      at = school::PlanToWorld(r.storey, (static_cast<float>(r.col0 + r.col1) + 1) * 0.5f,
                               (static_cast<float>(r.row0 + r.row1) + 1) * 0.5f);
      return true;
    }
  return false;
}

std::string RoomAt(Vec3 at) {
  // The added 1 keeps a point slightly below a storey's floor in that storey: y = -0.5 still
  // counts as storey 0.
  int storey = static_cast<int>(std::floor((at.y + 1.0f) / school::kStoreyHeight));
  // Rows grow towards negative z, so z is negated before the division.
  const school::Room* r = school::RoomAt(storey, static_cast<int>(std::floor(at.x / school::kCell)),
                                         static_cast<int>(std::floor(-at.z / school::kCell)));
  return r ? r->name : "";
}

std::string WrittenDigits(World& w, const std::string& textObject) {
  GameObject* g = w.FindIncludingInactive(textObject);
  Text* t = g ? g->GetComponent<Text>() : nullptr;
  std::string digits;
  // Everything but digits is dropped and order kept: "4-07" gives "407".
  if (t)
    for (char c : t->text)
      if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
  return digits;
}

std::string LockColour(const std::string& name) {
  for (const char* c : {"red", "blue", "yellow"})
    if (name == c || name == std::string(c) + "Lock" || name == std::string(c) + "Padlock") return c;
  return "";
}

// Inactive chains count as gone, and so does a colour that has no chains object.
bool LockClosed(World& w, const std::string& colour) { return w.Find(colour + "LockChains") != nullptr; }

bool HasKey(World&, const std::string& colour) {
  SchoolGameManager* d = SchoolGameManager::Instance();
  if (!d) return false;
  // A colour other than these three falls through to false.
  return colour == "red" ? d->hasRedKey : colour == "blue" ? d->hasBlueKey : colour == "yellow" && d->hasYellowKey;
}

bool HasFormatCd() {
  SchoolGameManager* d = SchoolGameManager::Instance();
  return d && d->hasFormatCd;
}

namespace {
bool Shown(const Ref<GameObject>& g) { return g && g->activeSelf(); }
}  // namespace

std::vector<std::string> CarriedRitualItems(World&) {
  std::vector<std::string> out;
  SchoolGameManager* d = SchoolGameManager::Instance();
  if (!d) return out;
  for (const auto& row : SchoolGameManager::RitualTable()) {
    const Ref<GameObject>& inLevel = d->*row.levelObject;
    // Hidden in the level but not shown on the altar means carried; a row without a level object
    // is skipped.
    if (inLevel && !inLevel->activeSelf() && !Shown(d->*row.altarObject)) out.push_back(row.name);
  }
  return out;
}

std::vector<std::string> RitualItemsInLevel(World&) {
  std::vector<std::string> out;
  SchoolGameManager* d = SchoolGameManager::Instance();
  if (!d) return out;
  for (const auto& row : SchoolGameManager::RitualTable())
    if (Shown(d->*row.levelObject)) out.push_back((d->*row.levelObject)->name());
  return out;
}

bool RitualComplete(World&) {
  SchoolGameManager* d = SchoolGameManager::Instance();
  return d && d->RitualComplete();
}

bool HoldsAxe(const PlayerRay& p) { return p.horrorAxeObj && p.horrorAxeObj->activeSelf(); }
bool HoldsRevolver(const PlayerRay& p) { return p.revolverObj && p.revolverObj->activeSelf(); }

bool EnemyDown(GameObject& enemy) {
  if (!enemy.activeInHierarchy()) return true;
  // Granny is tested first; an active object with neither component is never down.
  if (Granny* g = enemy.GetComponent<Granny>()) return g->die;
  // Before the ritual a hit only knocks the doll over; lying there it strikes nobody.
  if (EvilDoll* d = enemy.GetComponent<EvilDoll>()) return d->fall || d->dead;
  return false;
}

std::vector<std::string> EnemiesAfter(World& w, GameObject& player) {
  std::vector<std::string> out;
  for (Granny* g : w.FindObjectsOfType<Granny>())
    if (!g->die && g->myEnum == GrannyEnum::Follow && g->targetPlayer() == &player) out.push_back(g->gameObject().name());
  for (EvilDoll* d : w.FindObjectsOfType<EvilDoll>())
    if (!EnemyDown(d->gameObject()) && d->myEnum == EvillDollEnum::Follow && d->targetPlayer.get() == &player)
      out.push_back(d->gameObject().name());
  return out;
}

}  // namespace hb::sim::level
