/*
 * Keeps a body's settings and velocities on the component and reaches Bullet through the scene.
 * Setting changes are stored first and then announced with BodySettingsChanged, while velocities,
 * forces and sleep state go directly to the btRigidBody that SimulatedBody returns. When it
 * returns null, velocity calls work on the stored fields alone and forces are dropped.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsScene.h"

namespace hb {

namespace {
PhysicsScene& SceneOf(const Component& c) { return c.world().physics().scene(); }
}  // namespace

Rigidbody::~Rigidbody() {
  if (proxy_) SceneOf(*this).Unregister(*this);
}

void Rigidbody::Awake() { SceneOf(*this).Register(*this); }
void Rigidbody::OnEnable() { SceneOf(*this).Activate(*this); }
void Rigidbody::OnDisable() { SceneOf(*this).Deactivate(*this); }
void Rigidbody::OnDestroy() { SceneOf(*this).Unregister(*this); }

void Rigidbody::SetKinematic(bool on) {
  if (isKinematic_ == on) return;
  // The live velocities are saved before the flag changes, since afterwards the getters may find
  // no simulated body and answer from these fields.
  if (on)
    if (btRigidBody* b = SceneOf(*this).SimulatedBody(*this)) {
      velocity_ = FromBt(b->getLinearVelocity());
      angularVelocity_ = FromBt(b->getAngularVelocity());
    }
  isKinematic_ = on;
  SceneOf(*this).BodySettingsChanged(*this);
}

void Rigidbody::SetUseGravity(bool on) {
  useGravity_ = on;
  SceneOf(*this).BodySettingsChanged(*this);
}

void Rigidbody::SetMass(float m) {
  // Zero, negative and NaN masses become 1e-4, because Bullet treats a mass of 0 as a static body.
  mass_ = m > 0 ? m : 1e-4f;
  SceneOf(*this).BodySettingsChanged(*this);
}

void Rigidbody::SetDrag(float d) {
  drag_ = d;
  SceneOf(*this).BodySettingsChanged(*this);
}

void Rigidbody::SetAngularDrag(float d) {
  angularDrag_ = d;
  SceneOf(*this).BodySettingsChanged(*this);
}

void Rigidbody::SetCollisionDetection(CollisionDetection mode) {
  collisionDetection_ = mode;
  SceneOf(*this).BodySettingsChanged(*this);
}

Vec3 Rigidbody::velocity() const {
  btRigidBody* b = SceneOf(*this).SimulatedBody(*this);
  return b ? FromBt(b->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vec3 v) {
  // The field is written in either case, so without a simulated body velocity() still returns this
  // value.
  velocity_ = v;
  if (btRigidBody* b = SceneOf(*this).SimulatedBody(*this)) {
    b->setLinearVelocity(ToBt(v));
    // Setting a velocity does not wake a sleeping Bullet body, so it is woken explicitly.
    b->activate(true);
  }
}

Vec3 Rigidbody::angularVelocity() const {
  btRigidBody* b = SceneOf(*this).SimulatedBody(*this);
  return b ? FromBt(b->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  angularVelocity_ = w;
  if (btRigidBody* b = SceneOf(*this).SimulatedBody(*this)) {
    b->setAngularVelocity(ToBt(w));
    b->activate(true);
  }
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  btRigidBody* b = SceneOf(*this).SimulatedBody(*this);
  if (!b) return;
  btVector3 f = ToBt(force);
  // Forces accumulate until Bullet's next step, while the impulse and velocity cases change the
  // velocity at once.
  switch (mode) {
    case ForceMode::Force: b->applyCentralForce(f); break;
    // Multiplying by mass cancels Bullet's division by it: an acceleration of 3 on mass 2 applies
    // a force of 6, which again accelerates by 3.
    case ForceMode::Acceleration: b->applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: b->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + f); break;
  }
  b->activate(true);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  btRigidBody* b = SceneOf(*this).SimulatedBody(*this);
  if (!b) return;
  btVector3 t = ToBt(torque);
  // Mass-independent modes act on the angular velocity directly: torque = inertia * acceleration.
  btMatrix3x3 inertia = b->getInvInertiaTensorWorld().inverse();
  switch (mode) {
    case ForceMode::Force: b->applyTorque(t); break;
    case ForceMode::Acceleration: b->applyTorque(inertia * t); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + t); break;
  }
  b->activate(true);
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* b = SceneOf(*this).SimulatedBody(*this);
  // Without a simulated body the answer is false, not asleep.
  return b && !b->isActive();
}

void Rigidbody::WakeUp() {
  if (btRigidBody* b = SceneOf(*this).SimulatedBody(*this)) b->activate(true);
}

}  // namespace hb
