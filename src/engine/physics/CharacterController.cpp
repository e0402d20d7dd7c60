/*
 * Hands a character's move to the physics scene, keeping the returned contact flags and velocity,
 * and describes the capsule as Y-aligned and upright whatever the object's rotation.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/PhysicsScene.h"

namespace hb {

CollisionFlags CharacterController::Move(Vec3 delta) {
  flags_ = world().physics().scene().MoveCharacter(*this, delta, velocity_);
  return flags_;
}

ColliderShape CharacterController::shape() const {
  ColliderShape s;
  s.kind = ShapeKind::Capsule;
  s.center = center_;
  s.radius = radius_;
  s.height = height_;
  s.direction = 1;
  s.upright = true;
  return s;
}

}  // namespace hb
