#pragma once
// The gagged clown as a level places it: a pale, gaunt figure in a striped suit with a ruff, a red
// ball gag strapped across its mouth, built from primitives; its body collider (hit tag
// "ballgagclown"), navigation agent, animation controller, voice and running loop, eye, the hand
// and camera of a carry, and its manager on its scene view. It starts hidden; a slumped dormant
// copy of the figure stands where it waits until its release.
#include <vector>

#include "engine/core/World.h"

namespace hb {
class BallgagClown;
class BallgagClownManager;
class Door;
class PlayerList;
}  // namespace hb

namespace hb::content {

struct ClownPlacement {
  Vec3 position;
  float yawDegrees = 0;
  std::vector<GameObject*> patrolPoints;
  PlayerList* players = nullptr;
  uint32_t managerViewId = 0;
  /// Drop point inside the cage and where a vanished clown waits.
  GameObject* carriedArea = nullptr;
  GameObject* roofTeleportPos = nullptr;
  Door* cageDoor = nullptr;
  GameObject* doorCageTriggedCollider = nullptr;
  float runSpeed = 3.4f;
};

struct ClownObjects {
  BallgagClown* clown = nullptr;
  BallgagClownManager* manager = nullptr;
  GameObject* oldClown = nullptr;
};

/// Registers the puff it appears and vanishes in ("ballgagParticle") with the world.
void RegisterClownPuff(World& w);
ClownObjects BuildClown(World& w, const ClownPlacement& at);

}  // namespace hb::content
