#pragma once
// A capsule: centre, radius, height (end to end) and axis (0 = X, 1 = Y, 2 = Z).
#include "engine/physics/Collider.h"

namespace hb {

class CapsuleCollider : public Collider {
  HB_COMPONENT(CapsuleCollider)
 public:
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 c) { center_ = c; ShapeChanged(); }
  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; ShapeChanged(); }
  float height() const { return height_; }
  void SetHeight(float h) { height_ = h; ShapeChanged(); }
  int direction() const { return direction_; }
  void SetDirection(int axis) { direction_ = axis < 0 || axis > 2 ? 1 : axis; ShapeChanged(); }

  ColliderShape shape() const override;

 private:
  Vec3 center_;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace hb
