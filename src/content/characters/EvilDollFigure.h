#pragma once
// The evil doll as a level places it: a child-sized porcelain doll in a dress with a kitchen knife,
// built from primitives, with its standing and lying colliders (hit tag "doll"), navigation
// agent, animation controller, voice, eye, footsteps, the glowing eyes of a hardcore game and the
// health bar over its head (hidden until the ritual). The level's doll manager gets the doll.
#include <vector>

#include "engine/core/World.h"

namespace hb {
class EvilDoll;
class EvilDollControllerManager;
class PlayerList;
}  // namespace hb

namespace hb::content {

struct DollPlacement {
  Vec3 position;
  float yawDegrees = 0;
  std::vector<GameObject*> patrolPoints;
  PlayerList* players = nullptr;
  EvilDollControllerManager* manager = nullptr;
  float walkSpeed = 1.4f, runSpeed = 3.4f, fastSpeed = 5.0f;
  float health = 100;
};

EvilDoll* BuildEvilDoll(World& w, const DollPlacement& at);

}  // namespace hb::content
