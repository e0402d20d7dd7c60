#pragma once
// Sweep-and-slide movement of a character capsule: push out of overlaps, step up, slide along
// what the capsule meets, step back down, and note what was touched.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/CharacterController.h"
#include "engine/physics/internal/PhysicsScene.h"

namespace hb {

class CharacterMotor {
 public:
  CharacterMotor(PhysicsScene& scene, ColliderProxy& self, const CharacterController& cc);

  /// Moves the capsule centre from `start` by `delta`; returns where it ends.
  btVector3 Move(const btVector3& start, const btVector3& delta, bool wasGrounded);
  CollisionFlags flags() const { return static_cast<CollisionFlags>(flags_); }

 private:
  struct Attempt {
    btVector3 end;
    unsigned flags = 0;
    bool badLanding = false;
  };

  Attempt Try(const btVector3& start, const btVector3& delta, bool stepUp);
  btVector3 Depenetrate(btVector3 pos);
  /// Distance the capsule can travel from pos along unit dir, up to dist; hit set on contact.
  float Travel(const btVector3& pos, const btVector3& dir, float dist, SweepHit& hit, bool& touched);
  /// The face straight below a contact, found by a short ray just inside it.
  bool FaceBelowContact(const btVector3& centre, const SweepHit& hit, btVector3& normal);
  /// Whether a step-up's landing contact lies on ground too steep to stand on.
  bool LandedOnSteepFace(const btVector3& centre, const SweepHit& hit);
  /// Whether a contact met while sliding is walkable ground (a slope, not an edge or wall).
  bool WalksOnto(const btVector3& centre, const SweepHit& hit);
  btVector3 Slide(btVector3 pos, const btVector3& move, unsigned& flags);
  bool Walkable(const btVector3& n) const { return n.y() >= cosSlope_; }

  PhysicsScene& scene_;
  ColliderProxy& self_;
  const btConvexShape& shape_;
  QueryFilter filter_;
  float skin_;
  float cosSlope_;
  float stepOffset_;
  float feetBelowCentre_;
  unsigned flags_ = 0;
};

}  // namespace hb
