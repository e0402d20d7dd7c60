#pragma once
// A ball-and-socket joint with a swing cone and a twist range, holding this object's rigid body
// to `connectedBody` at `anchor` (a point in this object's local space). The joint takes the two
// bodies' poses when it first holds them as its rest pose. It acts only while both bodies are
// live and at least one is simulated, so a posed figure of kinematic bodies costs the solver
// nothing until it goes limp. The two bodies it joins do not collide with each other.
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace hb {

class Rigidbody;
struct JointProxy;

class Joint : public Component {
  HB_COMPONENT(Joint)
 public:
  ~Joint() override;

  Ref<Rigidbody> connectedBody;
  Vec3 anchor;
  /// The joint's axis in this object's local space: the swing cone opens around it and the
  /// twist turns about it (down the limb for a figure hanging from its shoulder or hip).
  Vec3 axis{0, -1, 0};
  /// Half-angle of the cone the body may swing in about the joint's axis, in degrees.
  float swingLimit = 45;
  /// How far the body may turn about the joint's axis either way, in degrees.
  float twistLimit = 20;

  /// Whether the joint is acting in the simulation now.
  bool IsActing() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsScene;
  JointProxy* proxy_ = nullptr;
};

}  // namespace hb
