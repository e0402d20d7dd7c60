#pragma once
// A sphere: centre and radius in the object's local space (radius scaled by the largest axis).
#include "engine/physics/Collider.h"

namespace hb {

class SphereCollider : public Collider {
  HB_COMPONENT(SphereCollider)
 public:
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 c) { center_ = c; ShapeChanged(); }
  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; ShapeChanged(); }

  ColliderShape shape() const override;

 private:
  Vec3 center_;
  float radius_ = 0.5f;
};

}  // namespace hb
