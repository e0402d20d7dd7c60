// Ray casts, shape sweeps and contact tests on the physics scene.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsScene.h"
#include "engine/physics/internal/RayShapes.h"

namespace hb {

namespace {

// Rays and sweeps need an end point; nothing in a level is this far away.
constexpr float kFarthest = 1e5f;

// The user index tells which proxy type the user pointer holds, so it must be checked before the
// cast. Rigid bodies live in the same Bullet world and give null here, which is how queries come
// to report a body's colliders and not the body itself.
const ColliderProxy* ColliderOf(const btCollisionObject* o) {
  return o->getUserIndex() == kColliderObject ? static_cast<const ColliderProxy*>(o->getUserPointer()) : nullptr;
}

class NearestSweep : public btCollisionWorld::ConvexResultCallback {
 public:
  NearestSweep(const QueryFilter& filter, SweepMode mode, const btVector3& dir)
      : filter_(filter), mode_(mode), dir_(dir) {}

  // Replaces Bullet's own group and mask test, so triggers and body parts, whose simulation mask
  // is 0, can still be found by a query.
  bool needsCollision(btBroadphaseProxy* bp) const override {
    const ColliderProxy* p = ColliderOf(static_cast<const btCollisionObject*>(bp->m_clientObject));
    return p && filter_.Accepts(*p);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A normal this short has no usable direction, and normalizing it would divide by almost zero.
    // Returning the current closest fraction leaves the search as it was.
    if (n.length2() < 1e-12f) return m_closestHitFraction;
    n.normalize();
    if (mode_ == SweepMode::SkipStartOverlaps && r.m_hitFraction <= 0) return m_closestHitFraction;
    // A surface the shape moves along or away from does not block, so a capsule already touching a
    // wall can still leave it or slide past.
    if (mode_ == SweepMode::BlockIntoSurfaces && n.dot(dir_) >= 0) return m_closestHitFraction;
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    hit.proxy = ColliderOf(r.m_hitCollisionObject);
    hit.fraction = r.m_hitFraction;
    hit.point = r.m_hitPointLocal;  // Bullet reports convex-cast hit points in world space
    hit.normal = n;
    return r.m_hitFraction;
  }

  SweepHit hit;

 private:
  const QueryFilter& filter_;
  SweepMode mode_;
  btVector3 dir_;
};

class DeepestContact : public btCollisionWorld::ContactResultCallback {
 public:
  DeepestContact(const btCollisionObject& self, const QueryFilter& filter) : self_(self), filter_(filter) {}

  bool needsCollision(btBroadphaseProxy* bp) const override {
    const ColliderProxy* p = ColliderOf(static_cast<const btCollisionObject*>(bp->m_clientObject));
    return p && filter_.Accepts(*p);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    float d = cp.getDistance();
    // Distances are negative when overlapping. As depth starts at 0, separated or just touching
    // contacts never count: -0.01, -0.03, -0.02 in turn leave -0.03.
    if (d >= depth) return 0;
    depth = d;
    // The normal on B points towards A; push whichever is ours away from the other.
    push = a->getCollisionObject() == &self_ ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    return 0;
  }

  float depth = 0;
  btVector3 push{0, 0, 0};

 private:
  const btCollisionObject& self_;
  const QueryFilter& filter_;
};

class AnyContact : public btCollisionWorld::ContactResultCallback {
 public:
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Unlike DeepestContact, a distance of exactly 0 counts here.
    if (cp.getDistance() <= 0) touching = true;
    return 0;
  }
  bool touching = false;
};

}  // namespace

bool QueryFilter::Accepts(const ColliderProxy& p) const {
  if (&p == ignore || !p.inWorld) return false;
  if (p.group == kGroupTrigger && !triggers) return false;
  // The layer is read from the owner at query time, so a layer change needs no reinsertion to
  // affect queries.
  int l = p.owner->layer();
  if (!((mask >> l) & 1u)) return false;
  // Without a matrix the mask alone decides, and `layer` is not used.
  return !matrix || matrix->Collides(layer, l);
}

bool PhysicsScene::Raycast(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter, RaycastHit& hit) {
  Vec3 dir = direction.Normalized();
  // Written as a negation so that a NaN distance is rejected too.
  if (dir.SqrMagnitude() == 0 || !(maxDistance > 0)) return false;
  float best = std::min(maxDistance, kFarthest);
  btVector3 from = ToBt(origin), d = ToBt(dir);
  const ColliderProxy* nearest = nullptr;
  btVector3 normal;
  // Each accepted hit shortens `best`, the limit for later shape tests. The first hit may lie
  // exactly at the limit; after that a tie keeps the earlier collider.
  rays_.Walk(from, d, best, [&](const ColliderProxy* p) {
    float t;
    btVector3 n;
    if (!filter.Accepts(*p) || !RayTestShape(*p, from, d, best, t, n) || (nearest && t >= best)) return;
    best = t;
    nearest = p;
    normal = n;
  });
  if (!nearest) return false;
  hit.collider = nearest->collider;
  hit.distance = best;
  hit.point = origin + dir * best;
  hit.normal = FromBt(normal);
  return true;
}

bool PhysicsScene::Sweep(const btConvexShape& shape, const btVector3& from, const btVector3& to,
                         const QueryFilter& filter, SweepMode mode, SweepHit& hit) {
  btVector3 delta = to - from;
  // Under about 1e-7 units of motion there is no reliable direction to normalize, so this counts
  // as no hit.
  if (delta.length2() < 1e-14f) return false;
  NearestSweep cb(filter, mode, delta.normalized());
  // Both ends have identity rotation: the shape is swept unrotated, whatever its object's pose.
  btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
  dynamics_.convexSweepTest(&shape, a, b, cb);
  if (!cb.hit.proxy) return false;
  hit = cb.hit;
  return true;
}

bool PhysicsScene::DeepestPenetration(btCollisionObject& object, const QueryFilter& filter, btVector3& pushOut,
                                      float& depth) {
  DeepestContact cb(object, filter);
  // The object is tested at its current world transform, so a caller trying another position must
  // set that first, as CharacterMotor::Depenetrate does.
  dynamics_.contactTest(&object, cb);
  if (cb.depth >= 0) return false;
  pushOut = cb.push;
  // Callers get a positive depth: a deepest distance of -0.03 becomes 0.03.
  depth = -cb.depth;
  return true;
}

// Tests just this pair, with no QueryFilter: layers, masks and trigger status are up to the
// caller.
bool PhysicsScene::Overlaps(ColliderProxy& a, ColliderProxy& b) {
  AnyContact cb;
  dynamics_.contactPairTest(&a.object, &b.object, cb);
  return cb.touching;
}

}  // namespace hb
