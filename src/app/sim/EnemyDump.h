#pragma once
// What a dump shows of an enemy: its state, where it is, whom it chases, its health and whether
// it is dead.
#include <nlohmann/json.hpp>

#include "engine/core/World.h"

namespace hb::sim {

/// Adds the enemy fields to an object's dump when the object is an enemy.
void AddEnemyFields(GameObject& g, nlohmann::ordered_json& body);
/// Every enemy of the world, in creation order.
nlohmann::ordered_json DumpEnemies(World& w);

}  // namespace hb::sim
