#pragma once
// The creature as a level places it: a gaunt grey giant, hunched, with a small eyeless head and an
// arm long enough to drag its knuckles, built from primitives; its body and corpse colliders (hit
// tag "creature"), navigation agent, the swing's animation states with their strike events, the
// strike volume on its hand, voice, eye and footsteps, and its manager on its scene view. It
// starts hidden; a dormant copy stands where it waits until its release.
#include <vector>

#include "engine/core/World.h"

namespace hb {
class Creature;
class CreatureHitArm;
class CreatureManager;
}  // namespace hb

namespace hb::content {

struct CreaturePlacement {
  Vec3 position;
  float yawDegrees = 0;
  std::vector<GameObject*> patrolPoints;
  uint32_t managerViewId = 0;
  float walkSpeed = 1.3f;
};

struct CreatureObjects {
  Creature* creature = nullptr;
  CreatureManager* manager = nullptr;
  CreatureHitArm* arm = nullptr;
  GameObject* oldCreature = nullptr;
};

CreatureObjects BuildCreature(World& w, const CreaturePlacement& at);

}  // namespace hb::content
