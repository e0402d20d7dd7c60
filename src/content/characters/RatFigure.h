#pragma once
// A rat as a level places it: a small grey body low on the floor with its tail, navigation agent,
// clip player, squeaks and its hit collider (tag "rat").
#include <vector>

#include "engine/core/World.h"

namespace hb {
class Rat;
}

namespace hb::content {

struct RatPlacement {
  Vec3 position;
  float yawDegrees = 0;
  int ratNumber = 0;
  std::vector<GameObject*> points;
  /// Its icon on the game canvas.
  GameObject* icon = nullptr;
  float walkSpeed = 1.6f;
};

Rat* BuildRat(World& w, const RatPlacement& at);

}  // namespace hb::content
