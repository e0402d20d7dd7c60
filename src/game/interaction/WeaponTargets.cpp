#include "game/interaction/WeaponTargets.h"

#include <array>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/enemies/AttackDelivery.h"
#include "game/enemies/EvilDoll.h"
#include "game/enemies/BallgagClown.h"
#include "game/enemies/Creature.h"
#include "game/enemies/CreatureManager.h"
#include "game/enemies/Granny.h"
#include "game/enemies/GrannyManager.h"
#include "game/enemies/Rat.h"
#include "game/enemies/RatManager.h"
#include "game/interaction/ItemInfo.h"
#include "game/interaction/PlayerRay.h"

namespace hb {

namespace {

struct TargetRule {
  std::string_view tag;
  bool revolver, axe;
  /// Applies the effect when its condition holds; whether it did.
  bool (*apply)(Weapon weapon, GameObject& struck, int damage);
};

// An axe never hurts the player of the peer that felt the contact: that player's PlayerRay is the
// one active and enabled here.
bool HurtPlayer(Weapon weapon, GameObject& struck, int damage) {
  PlayerRay* ray = struck.GetComponent<PlayerRay>();
  if (!ray) return false;
  if (weapon == Weapon::Axe && ray->gameObject().activeInHierarchy() && ray->enabled()) return false;
  DealDamage(*ray, damage, true);
  return true;
}

bool HitGranny(Weapon, GameObject& struck, int) {
  Granny* granny = struck.GetComponentInParent<Granny>();
  GrannyManager* manager = GrannyManager::Instance();
  if (!granny || granny->die || !manager) return false;
  manager->Die();
  return true;
}

// A fallen doll is out of the weapons' reach until it stands again.
bool HitDoll(Weapon, GameObject& struck, int) {
  EvilDoll* doll = struck.GetComponentInParent<EvilDoll>();
  if (!doll || doll->fall || doll->dead) return false;
  doll->DeadEvillDoll();
  return true;
}

bool HitRat(Weapon, GameObject& struck, int) {
  Rat* rat = struck.GetComponentInParent<Rat>();
  RatManager* manager = RatManager::Instance();
  if (!rat || rat->dead || !manager) return false;
  manager->KillRat(rat->ratNumber);
  return true;
}

bool HitCreature(Weapon, GameObject& struck, int) {
  Creature* creature = struck.GetComponentInParent<Creature>();
  CreatureManager* manager = CreatureManager::Instance();
  if (!creature || creature->die || !manager) return false;
  manager->Die();
  return true;
}

bool HitClown(Weapon, GameObject& struck, int) {
  BallgagClown* clown = struck.GetComponentInParent<BallgagClown>();
  if (!clown || clown->die) return false;
  clown->Die();
  return true;
}

// Rows of the other enemies join as each enemy lands.
constexpr std::array kTargets = {
    TargetRule{"player", true, true, HurtPlayer},
    TargetRule{"granny", false, true, HitGranny},
    TargetRule{"doll", true, true, HitDoll},
    TargetRule{"rat", true, true, HitRat},
    TargetRule{"creature", true, false, HitCreature},
    TargetRule{"ballgagclown", true, true, HitClown},
};

}  // namespace

int ApplyWeaponHit(Weapon weapon, ItemInfo& struck, int damage) {
  int applied = 0;
  for (const TargetRule& rule : kTargets) {
    if (struck.itemTag != rule.tag || !(weapon == Weapon::Revolver ? rule.revolver : rule.axe)) continue;
    if (rule.apply(weapon, struck.gameObject(), damage)) ++applied;
  }
  return applied;
}

}  // namespace hb
