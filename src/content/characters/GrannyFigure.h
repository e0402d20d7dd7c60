#pragma once
// Granny as a level places her: the hunched old woman in a dark dress built from primitives, with
// her body and corpse colliders (hit tag "granny"), navigation agent, animation controller, voice,
// eye and footsteps, and her manager on its scene view. She starts hidden until her release.
#include <vector>

#include "engine/core/World.h"

namespace hb {
class Granny;
class GrannyManager;
class PlayerList;
}  // namespace hb

namespace hb::content {

struct GrannyPlacement {
  Vec3 position;
  float yawDegrees = 0;
  std::vector<GameObject*> patrolPoints;
  /// The level's player list (the evil doll's).
  PlayerList* players = nullptr;
  uint32_t managerViewId = 0;
  /// Lights switched on when she is released.
  std::vector<GameObject*> lights;
  float walkSpeed = 1.2f;
  float runSpeed = 3.2f;
};

struct GrannyObjects {
  Granny* granny = nullptr;
  GrannyManager* manager = nullptr;
};

GrannyObjects BuildGranny(World& w, const GrannyPlacement& at);

}  // namespace hb::content
