/*
 * Forwards static physics queries to whichever world is current at the time of the call, and
 * resolves a hit's collider to its object, transform and body. The overloads without a hit
 * argument fill a throwaway one and share the path of the full versions.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace hb {

namespace {
PhysicsWorld* Current() {
  World* w = World::Current();
  return w ? &w->physics() : nullptr;
}
}  // namespace

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
  PhysicsWorld* p = Current();
  // Without a world the && stops at the null pointer: the query returns false and hit stays as the
  // caller passed it.
  return p && p->Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, QueryTriggers triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                         LayerMask mask, QueryTriggers triggers) {
  PhysicsWorld* p = Current();
  return p && p->SphereCast(origin, radius, direction, hit, maxDistance, mask, triggers);
}

bool Physics::Linecast(Vec3 start, Vec3 end, RaycastHit& hit, LayerMask mask, QueryTriggers triggers) {
  PhysicsWorld* p = Current();
  return p && p->Linecast(start, end, hit, mask, triggers);
}

bool Physics::Linecast(Vec3 start, Vec3 end, LayerMask mask, QueryTriggers triggers) {
  RaycastHit hit;
  return Linecast(start, end, hit, mask, triggers);
}

Vec3 Physics::gravity() {
  PhysicsWorld* p = Current();
  return p ? p->gravity() : Vec3(0, -9.81f, 0);
}

// A hit that was never filled has a null collider, so these three accessors return null instead of
// dereferencing it.
GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

}  // namespace hb
