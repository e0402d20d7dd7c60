#pragma once
// Base of every collider: a shape that follows its object's world transform, with its own
// enabled switch and a trigger flag. Layer and tag are the object's. A disabled collider or one
// on an inactive object is invisible to queries, simulation and trigger volumes.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"

namespace hb {

class Rigidbody;
struct ColliderProxy;

class Collider : public Component {
  HB_COMPONENT(Collider)
 public:
  ~Collider() override;

  bool enabled() const final { return enabled_; }
  /// Switching a live collider takes it into or out of the scene at once; leaving ends its
  /// trigger contacts (both sides get their exit).
  void SetEnabled(bool on);

  /// A trigger is passed through and reports enter/stay/exit instead of blocking.
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool on);

  /// A static collider promises that its object never moves: its pose is read when it enters
  /// the scene (and when a scene is activated) instead of before every query. Level geometry
  /// sets it; it only saves time, so leave it off for anything that can move.
  bool isStatic() const { return isStatic_; }
  void SetStatic(bool on);

  /// The rigid body this collider is part of (on its object or an ancestor), or null.
  Rigidbody* attachedRigidbody() const;

  /// The shape in the object's local space (before its scale).
  virtual ColliderShape shape() const = 0;
  /// Changes whenever the shape does; the physics scene rebuilds its copy then.
  uint32_t shapeRevision() const { return revision_; }

  void Awake() final;
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 protected:
  Collider() = default;
  /// Subclasses call this from every setter that changes the shape.
  void ShapeChanged();

 private:
  friend class PhysicsScene;
  ColliderProxy* proxy_ = nullptr;
  uint32_t revision_ = 0;
  bool enabled_ = true;
  bool isTrigger_ = false;
  bool isStatic_ = false;
  bool awoken_ = false;
};

}  // namespace hb
