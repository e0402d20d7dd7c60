#pragma once
// A box: centre and full size in the object's local space.
#include "engine/physics/Collider.h"

namespace hb {

class BoxCollider : public Collider {
  HB_COMPONENT(BoxCollider)
 public:
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 c) { center_ = c; ShapeChanged(); }
  Vec3 size() const { return size_; }
  void SetSize(Vec3 s) { size_ = s; ShapeChanged(); }

  ColliderShape shape() const override;

 private:
  Vec3 center_;
  Vec3 size_{1, 1, 1};
};

}  // namespace hb
