/*
 * Fronts the Bullet-backed scene: steps, scene changes and gravity pass straight through, while
 * ray and sphere queries build a filter from the mask and trigger mode, sync moved colliders and
 * then ask the scene. Linecast reduces to Raycast, and the sphere cast converts its sweep result
 * back to engine types.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsScene.h"

namespace hb {

PhysicsWorld::PhysicsWorld(World& world) : scene_(std::make_unique<PhysicsScene>(world)) {}
// Defined here, where PhysicsScene is a complete type, because unique_ptr needs that to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) { scene_->Step(dt); }
void PhysicsWorld::SceneUnloading() { scene_->SceneUnloading(); }
void PhysicsWorld::SceneActivated() { scene_->SceneActivated(); }
void PhysicsWorld::SyncTransforms() { scene_->Sync(); }

Vec3 PhysicsWorld::gravity() const { return scene_->gravity(); }
void PhysicsWorld::SetGravity(Vec3 g) { scene_->SetGravity(g); }

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                           QueryTriggers triggers) {
  QueryFilter f;
  f.mask = mask;
  f.triggers = triggers == QueryTriggers::Collide;
  scene_->Sync(f.triggers);
  return scene_->Raycast(origin, direction, maxDistance, f, hit);
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, QueryTriggers triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

bool PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                              LayerMask mask, QueryTriggers triggers) {
  Vec3 dir = direction.Normalized();
  // The negated comparisons also reject NaN, which a plain <= 0 test would let through.
  if (dir.SqrMagnitude() == 0 || !(maxDistance > 0) || !(radius > 0)) return false;
  QueryFilter f;
  f.mask = mask;
  f.triggers = triggers == QueryTriggers::Collide;
  scene_->Sync(f.triggers);
  // A sweep needs a finite end point, so the default infinite distance is cut to 1e5.
  float length = maxDistance < 1e5f ? maxDistance : 1e5f;
  btSphereShape sphere(radius);
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
  SweepHit s;
  if (!scene_->Sweep(sphere, from, to, f, SweepMode::SkipStartOverlaps, s)) return false;
  hit.collider = s.proxy->collider;
  // The fraction is of the capped length: 0.25 of a 40-unit sweep gives 10 units.
  hit.distance = s.fraction * length;
  hit.point = FromBt(s.point);
  hit.normal = FromBt(s.normal);
  return true;
}

bool PhysicsWorld::Linecast(Vec3 start, Vec3 end, RaycastHit& hit, LayerMask mask, QueryTriggers triggers) {
  Vec3 d = end - start;
  float len = d.Magnitude();
  // Coincident points give no direction and miss; otherwise the segment's length limits the ray.
  return len > 0 && Raycast(start, d, hit, len, mask, triggers);
}

bool PhysicsWorld::Linecast(Vec3 start, Vec3 end, LayerMask mask, QueryTriggers triggers) {
  RaycastHit hit;
  return Linecast(start, end, hit, mask, triggers);
}

}  // namespace hb
