#pragma once
// The root every enemy figure stands on: an object on the "Enemy" layer with its living body's
// capsule, the corpse's box (off until it dies), the hit tag weapons read and a standing
// navigation agent.
#include <string>

#include "engine/core/World.h"

namespace hb {
class BoxCollider;
class CapsuleCollider;
class NavMeshAgent;
}  // namespace hb

namespace hb::content {

struct EnemyBodyShape {
  float height = 1.8f;
  float radius = 0.3f;
  /// The corpse lying along the enemy's facing.
  Vec3 corpseSize{0.6f, 0.3f, 1.8f};
};

struct EnemyBody {
  GameObject* root = nullptr;
  CapsuleCollider* body = nullptr;
  BoxCollider* corpse = nullptr;
  NavMeshAgent* agent = nullptr;
};

EnemyBody BuildEnemyBody(World& w, const std::string& name, Vec3 position, float yawDegrees, const EnemyBodyShape& shape,
                         const std::string& hitTag);

}  // namespace hb::content
