#pragma once
// What a revolver shot or an axe blow does to what it struck, by the struck object's kind.
namespace hb {

class ItemInfo;

enum class Weapon { Revolver, Axe };

/// Applies every rule of the target table that matches the struck object and returns how many
/// applied (one hit marker each). Runs on the peer of the player who holds the weapon.
int ApplyWeaponHit(Weapon weapon, ItemInfo& struck, int damage);

}  // namespace hb
