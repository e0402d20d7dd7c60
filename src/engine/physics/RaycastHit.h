#pragma once
// The nearest hit of a physics query.
#include "engine/math/Vec.h"

namespace hb {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// Whether a query reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

/// Valid for the frame it was returned in: it points at the collider, it does not own it.
struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point;
  Vec3 normal;
  /// Along the query: from the ray origin, or how far the sphere's centre travelled.
  float distance = 0;

  GameObject* gameObject() const;
  Transform* transform() const;
  /// The rigid body the collider belongs to, or null.
  Rigidbody* rigidbody() const;
};

}  // namespace hb
