#pragma once
// What a bot knows of the school as a player who knows the level would: its rooms and where
// they are, where the codes are written, what the locks look like, which ritual items the team
// carries and whether an enemy is down.
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace hb {
class PlayerRay;
}

namespace hb::sim::level {

/// The rooms of the level, by name.
std::vector<std::string> RoomNames();
/// The middle of a room's floor, or false when there is no room of that name.
bool RoomCentre(const std::string& room, Vec3& at);
/// The room a point lies in, or "".
std::string RoomAt(Vec3 at);

/// The decimal digits written on a text of the level ("horroSafetxt", "labkeyCodeTxt"), or "".
std::string WrittenDigits(World& w, const std::string& textObject);

/// "red", "blue" or "yellow" for a lock's names ("redLock", "redPadlock", "red"), else "".
std::string LockColour(const std::string& name);
/// The lock's chains still bar its doorway.
bool LockClosed(World& w, const std::string& colour);
/// The team holds that colour's key.
bool HasKey(World& w, const std::string& colour);

/// The team has taken the format CD.
bool HasFormatCd();

/// Ritual items taken from the level and not yet on the altar, by their item names.
std::vector<std::string> CarriedRitualItems(World& w);
/// The level objects of ritual items still lying in the level.
std::vector<std::string> RitualItemsInLevel(World& w);
bool RitualComplete(World& w);

/// The player holds the axe or the revolver.
bool HoldsAxe(const PlayerRay& player);
bool HoldsRevolver(const PlayerRay& player);

/// The enemy on this object lies dead or knocked over (or has left the level).
bool EnemyDown(GameObject& enemy);
/// The enemies now hunting this player, by object name.
std::vector<std::string> EnemiesAfter(World& w, GameObject& player);

}  // namespace hb::sim::level
