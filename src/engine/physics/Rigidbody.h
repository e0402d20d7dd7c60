#pragma once
// A rigid body made of the non-trigger colliders on its object and on descendants that have no
// body of their own. Kinematic bodies follow their transform; simulated ones fall under the
// world's gravity, collide with the level and each other, and drive their object's transform.
// Kinematic can be switched at any time; the change takes effect before the next step or query.
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace hb {

struct BodyProxy;

enum class ForceMode {
  Force,           // continuous, mass-dependent: applied over the next physics step
  Acceleration,    // continuous, mass-independent
  Impulse,         // instant, mass-dependent
  VelocityChange,  // instant, mass-independent
};

enum class CollisionDetection {
  Discrete,
  /// Swept tests stop fast bodies from passing through thin geometry. Bodies of one collider
  /// only: a body of several colliders is tested discretely.
  Continuous,
};

class Rigidbody : public Component {
  HB_COMPONENT(Rigidbody)
 public:
  ~Rigidbody() override;

  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool on);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  float mass() const { return mass_; }
  void SetMass(float m);
  /// Linear and angular damping per second.
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  CollisionDetection collisionDetection() const { return collisionDetection_; }
  void SetCollisionDetection(CollisionDetection mode);

  /// World units per second. Setting it on a kinematic body only stores it for the switch.
  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  /// Radians per second about each world axis.
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 w);

  /// Ignored by kinematic bodies.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

  /// A simulated body at rest is put to sleep and wakes when touched, pushed or moved.
  bool IsSleeping() const;
  void WakeUp();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsScene;
  BodyProxy* proxy_ = nullptr;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  CollisionDetection collisionDetection_ = CollisionDetection::Discrete;
  Vec3 velocity_;
  Vec3 angularVelocity_;
};

}  // namespace hb
