#pragma once
// The one way a game scene spawns this peer's player: at a spawn point drawn uniformly at random,
// through the networked spawn of the player template, only when connected and ready.
#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace hb {

class World;
class GameObject;

/// Spawns the template at a random point with no rotation; null (nothing spawned) when the peer
/// is not connected and ready, has no room, or there is no point.
GameObject* SpawnLocalPlayer(World& world, const std::string& templateName, const std::vector<Vec3>& points);

}  // namespace hb
