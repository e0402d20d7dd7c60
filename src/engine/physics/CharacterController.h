#pragma once
// The character capsule: an upright capsule moved by Move(delta), which slides along what it
// hits, climbs steps up to stepOffset and slopes up to slopeLimit, and sets isGrounded from
// that move alone. It is a collider (queries hit it, trigger volumes see it) that simulated
// bodies are pushed by; it is moved only by Move or by setting its transform.
#include "engine/physics/Collider.h"

namespace hb {

/// What the last Move touched.
enum CollisionFlags : unsigned {
  CollisionNone = 0,
  CollisionSides = 1,
  CollisionAbove = 2,
  CollisionBelow = 4,
};

class CharacterController : public Collider {
  HB_COMPONENT(CharacterController)
 public:
  /// End to end, caps included. Height and centre may change every frame (crouching).
  float height() const { return height_; }
  void SetHeight(float h) { height_ = h; ShapeChanged(); }
  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; ShapeChanged(); }
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 c) { center_ = c; ShapeChanged(); }
  /// The gap the capsule keeps to what it touches.
  float skinWidth() const { return skinWidth_; }
  void SetSkinWidth(float w) { skinWidth_ = w; }
  /// Steepest walkable slope in degrees; steeper surfaces block like walls.
  float slopeLimit() const { return slopeLimit_; }
  void SetSlopeLimit(float deg) { slopeLimit_ = deg; }
  /// Highest ledge the capsule steps onto while grounded.
  float stepOffset() const { return stepOffset_; }
  void SetStepOffset(float h) { stepOffset_ = h; }

  /// Whether the last Move touched ground below the capsule.
  bool isGrounded() const { return (flags_ & CollisionBelow) != 0; }
  CollisionFlags collisionFlags() const { return flags_; }
  /// Distance actually travelled by the last Move over that frame's time.
  Vec3 velocity() const { return velocity_; }

  /// Moves by delta (world units) with collision. A disabled controller does not move.
  CollisionFlags Move(Vec3 delta);

  ColliderShape shape() const override;

 private:
  float height_ = 2.0f;
  float radius_ = 0.5f;
  Vec3 center_;
  float skinWidth_ = 0.08f;
  float slopeLimit_ = 45.0f;
  float stepOffset_ = 0.3f;
  CollisionFlags flags_ = CollisionNone;
  Vec3 velocity_;
};

}  // namespace hb
