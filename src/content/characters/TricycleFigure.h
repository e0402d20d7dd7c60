#pragma once
// The tricycle as a level places it: a child's red tricycle with a big front wheel and two small
// back wheels that spin while it rides, its riding sound and horn, its eye and its network view.
#include <vector>

#include "engine/core/World.h"

namespace hb {
class PlayerList;
class Tricycle;
}  // namespace hb

namespace hb::content {

struct TricyclePlacement {
  Vec3 position;
  float yawDegrees = 0;
  std::vector<GameObject*> points;
  PlayerList* players = nullptr;
  uint32_t viewId = 0;
  float walkSpeed = 1.1f;
};

Tricycle* BuildTricycle(World& w, const TricyclePlacement& at);

}  // namespace hb::content
