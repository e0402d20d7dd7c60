#pragma once
// The one way a game scene spawns this peer's player: at a spawn point drawn uniformly at random,
// through the networked spawn of the player template, only when connected and ready.
//
// Two players may draw the same point. The body is then placed at the nearest free spot beside
// it: the spawning peer picks the spot from the bodies it knows, and the spawn carries it to
// every peer. Two peers that spawn in the same moment cannot see each other yet; for them
// KeepSpawnApart moves the body of the higher actor number (on its own peer, so the position
// sync carries it) and leaves the lower one where it stands, so every peer ends alike.
#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace hb {

class World;
class GameObject;
class Behaviour;

/// Bodies closer than this (horizontally) stand inside each other.
inline constexpr float kSpawnSpacing = 0.9f;

/// Spawns the template at a random point (or the free spot nearest it) with no rotation; null
/// (nothing spawned) when the peer is not connected and ready, has no room, or there is no point.
/// The spawner then keeps the body apart from others for the first seconds (KeepSpawnApart).
GameObject* SpawnLocalPlayer(Behaviour& spawner, const std::string& templateName, const std::vector<Vec3>& points);

/// The point itself when no player body stands within kSpawnSpacing of it, otherwise the nearest
/// spot on rings around it that is clear of every body and not behind a wall from the point.
/// `except` is left out of the bodies (the player being placed).
Vec3 FreeSpotNear(World& world, Vec3 point, const GameObject* except = nullptr);

/// Moves the local player's body aside while it stands inside the body of a player with a lower
/// actor number; true when it moved. Called by the spawners in the first frames after a spawn.
bool KeepSpawnApart(World& world, GameObject* localPlayer);

}  // namespace hb
