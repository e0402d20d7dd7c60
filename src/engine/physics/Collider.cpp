/*
 * Connects colliders to the physics scene and turns each concrete collider's fields into a plain
 * ColliderShape. Awake registers the collider, enabling and disabling activate or deactivate it,
 * and destruction unregisters it. A non-null proxy_ marks a registered collider, and setters pass
 * changes on to the scene only then.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/PhysicsScene.h"

namespace hb {

Collider::~Collider() {
  // Normally OnDestroy has unregistered; this covers a collider torn down without it.
  if (proxy_) world().physics().scene().Unregister(*this);
}

void Collider::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Before Awake, after destruction or on an inactive object only the flag changes, because the
  // collider is not live in the scene.
  if (!awoken_ || destroyed() || !gameObject().activeInHierarchy()) return;
  if (on) OnEnable();
  else OnDisable();
}

void Collider::SetTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  if (proxy_) world().physics().scene().Reinsert(*this);
}

void Collider::SetStatic(bool on) {
  if (isStatic_ == on) return;
  isStatic_ = on;
  if (proxy_) world().physics().scene().Reinsert(*this);
}

void Collider::ShapeChanged() {
  // The revision rises even without a proxy, so edits made before registration still show in
  // shapeRevision().
  ++revision_;
  if (proxy_) world().physics().scene().ShapeChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // Null without a proxy, as before Awake, and also when the proxy has no body.
  return proxy_ && proxy_->body ? proxy_->body->rb : nullptr;
}

void Collider::Awake() {
  awoken_ = true;
  world().physics().scene().Register(*this);
}

void Collider::OnEnable() { world().physics().scene().Activate(*this); }
void Collider::OnDisable() { world().physics().scene().Deactivate(*this); }
void Collider::OnDestroy() { world().physics().scene().Unregister(*this); }

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ShapeKind::Box;
  s.center = center_;
  s.size = size_;
  return s;
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ShapeKind::Sphere;
  s.center = center_;
  s.radius = radius_;
  return s;
}

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ShapeKind::Capsule;
  s.center = center_;
  s.radius = radius_;
  s.height = height_;
  s.direction = direction_;
  return s;
}

void MeshCollider::SetTriangles(std::vector<Vec3> vertices, std::vector<int> indices) {
  // Builds a fresh mesh instead of editing the current one, so anyone sharing the old pointer
  // keeps its triangles unchanged.
  auto m = std::make_shared<TriangleMesh>();
  m->vertices = std::move(vertices);
  m->indices = std::move(indices);
  SetMesh(std::move(m));
}

ColliderShape MeshCollider::shape() const {
  ColliderShape s;
  s.kind = ShapeKind::Mesh;
  s.mesh = mesh_;
  return s;
}

}  // namespace hb
