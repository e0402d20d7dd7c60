#pragma once
// The single orders a bot carries out, for scenario steps and for the team mode that strings
// them together. Each one acts only through the player's inputs and the interaction ray.
#include <memory>
#include <string>
#include <vector>

#include "app/sim/BotOrder.h"

namespace hb::sim {

/// Walk until within `within` of an object, a room (its middle) or a point: "arrived".
std::unique_ptr<BotOrder> MakeGoto(std::string kind, std::string place, float within = 1.0f);
std::unique_ptr<BotOrder> MakeGotoPoint(Vec3 point);
/// Turn the view onto an object: "done".
std::unique_ptr<BotOrder> MakeLookAt(std::string object);
/// Walk into reach, aim and press "Interact" once the ray shows it (`hold`: keep it held): "done".
std::unique_ptr<BotOrder> MakeInteract(std::string kind, std::string object, bool hold);
/// Interact with a pick-up until it has left the level: "done".
std::unique_ptr<BotOrder> MakeFetch(std::string object);
/// Hold "Interact" on a downed player until they are up again: "done".
std::unique_ptr<BotOrder> MakeWake(std::string player);
/// Visit every room (or the listed ones) not yet seen that can be reached: "done".
std::unique_ptr<BotOrder> MakeExplore(std::vector<std::string> rooms);
/// Operate a lock, door, the safe (its written code) or the keypad (the lab code): "done".
std::unique_ptr<BotOrder> MakeUse(std::string object);
/// Put every ritual item the team carries on the altar: "done".
std::unique_ptr<BotOrder> MakePlaceRitual();
/// Take a weapon if none is held, then strike or shoot the enemy until it is down: "done".
std::unique_ptr<BotOrder> MakeFight(std::string enemy);
/// Interact with a cage lock ("unlockCage" from inside, "unlockCageOutside") and play its dial
/// until the panel closes: "done".
std::unique_ptr<BotOrder> MakePlayDial(std::string kind, std::string lock);
/// Walk into the open end of the level and wait for the garage: "done".
std::unique_ptr<BotOrder> MakeGotoEnd();

}  // namespace hb::sim
