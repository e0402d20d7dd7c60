/*
 * Assembles the root object enemies share, with both colliders measured from the floor at its
 * origin, and returns pointers to the parts so that the caller can hand them to its own
 * components.
 */
#include "content/characters/EnemyBody.h"

#include "content/build/Blocks.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/interaction/ItemInfo.h"

namespace hb::content {

EnemyBody BuildEnemyBody(World& w, const std::string& name, Vec3 position, float yawDegrees, const EnemyBodyShape& shape,
                         const std::string& hitTag) {
  EnemyBody e;
  e.root = Empty(w, name, {position, {0, yawDegrees, 0}});
  e.root->SetLayer("Enemy");
  e.body = e.root->AddComponent<CapsuleCollider>();
  e.body->SetCenter({0, shape.height * 0.5f, 0});
  e.body->SetRadius(shape.radius);
  e.body->SetHeight(shape.height);
  e.corpse = e.root->AddComponent<BoxCollider>();
  // Raised by half its height, the box rests on the floor: 0.4 m tall, its centre is at 0.2 m.
  e.corpse->SetCenter({0, shape.corpseSize.y * 0.5f, 0});
  e.corpse->SetSize(shape.corpseSize);
  e.corpse->SetEnabled(false);
  e.root->AddComponent<ItemInfo>()->itemTag = hitTag;
  e.agent = e.root->AddComponent<NavMeshAgent>();
  e.agent->SetSpeed(0);  // it stands until its first move
  return e;
}

}  // namespace hb::content
