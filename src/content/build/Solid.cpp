#include "content/build/Solid.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace hb::content {

// Placed shapes are level geometry: their colliders are static (they never move by themselves).
// Cylinders collide as boxes of the same extent, which is what a player walking into a barrel feels.
void AddSolid(GameObject& g, Primitive p) {
  Collider* c = nullptr;
  switch (p) {
    case Primitive::Sphere: {
      auto* s = g.AddComponent<SphereCollider>();
      s->SetRadius(0.5f);
      c = s;
      break;
    }
    case Primitive::Capsule: {
      auto* cap = g.AddComponent<CapsuleCollider>();
      cap->SetRadius(0.5f);
      cap->SetHeight(1.0f);
      c = cap;
      break;
    }
    case Primitive::Quad: {
      auto* b = g.AddComponent<BoxCollider>();
      b->SetSize({1, 1, 0.01f});
      c = b;
      break;
    }
    default:
      c = g.AddComponent<BoxCollider>();
      break;
  }
  c->SetStatic(true);
}

}  // namespace hb::content
