/*
 * Finds where a ray first meets one collider's shape and the surface normal there. RayTestShape
 * chooses by Bullet shape type: boxes, spheres and capsules are solved directly in the shape's own
 * space, while other shapes go to Bullet in world space. RayCapsule reuses RaySphere for its ends.
 * The direction must have unit length for t to be a distance, and t and the normal are written
 * only on a hit.
 */
#include "engine/physics/internal/RayShapes.h"

#include <cmath>
#include <limits>

#include "engine/physics/internal/Proxies.h"

namespace hb {

namespace {

constexpr float kEpsilon = 1e-7f;

// Ray against the box [-h, h] in its own space.
bool RayBox(const btVector3& o, const btVector3& d, const btVector3& h, float maxT, float& t, btVector3& n) {
  // The ray is in the box while it is between all three pairs of faces, so the latest entry and
  // the earliest exit decide. With h = (1, 1, 1), o = (-3, 0, 0) and d = (1, 0, 0), x gives t1 = 2
  // and t2 = 4, y and z set no limit, and the result is t = 2, n = (-1, 0, 0).
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    // Parallel to these faces: the division below would blow up, and the ray either stays between
    // them or misses.
    if (std::fabs(d[i]) < kEpsilon) {
      if (o[i] < -h[i] || o[i] > h[i]) return false;
      continue;
    }
    float inv = 1.0f / d[i];
    float t1 = (-h[i] - o[i]) * inv;
    float t2 = (h[i] - o[i]) * inv;
    float s = -1;  // entering through the -h face
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    if (t1 > enter) {
      enter = t1;
      axis = i;
      sign = s;
    }
    exit = std::min(exit, t2);
  }
  // A negative entry means the box is behind the ray or around its start; both are misses.
  if (axis < 0 || enter > exit || enter < 0 || enter > maxT) return false;
  t = enter;
  n = btVector3(0, 0, 0);
  n[axis] = sign;
  return true;
}

bool RaySphere(const btVector3& o, const btVector3& d, const btVector3& c, float r, float maxT, float& t,
               btVector3& n) {
  btVector3 oc = o - c;
  float cc = oc.length2() - r * r;
  if (cc < 0) return false;  // starts inside
  float b = oc.dot(d);
  float disc = b * b - cc;
  if (disc < 0) return false;
  // The smaller root is the near side. Aimed at the centre from 5 away with r = 1: b = -5, cc =
  // 24, disc = 1, hit = 4.
  float hit = -b - std::sqrt(disc);
  if (hit < 0 || hit > maxT) return false;
  t = hit;
  n = (oc + d * hit) / r;
  return true;
}

// Capsule around the segment from -halfHeight to +halfHeight on `axis`.
bool RayCapsule(const btVector3& o, const btVector3& d, int axis, float halfHeight, float r, float maxT, float& t,
                btVector3& n) {
  // Inside test against the core segment.
  btVector3 onAxis(0, 0, 0);
  onAxis[axis] = std::max(-halfHeight, std::min(halfHeight, o[axis]));
  if ((o - onAxis).length2() < r * r) return false;

  bool found = false;
  float best = maxT;
  btVector3 bestN;
  // The side: the infinite cylinder, kept where it lies between the caps.
  btVector3 op = o, dp = d;
  op[axis] = 0;
  dp[axis] = 0;
  float a = dp.length2();
  // A ray running almost along the axis can only enter through an end, so the side and its
  // division by a are skipped.
  if (a > kEpsilon) {
    float b = op.dot(dp);
    float c = op.length2() - r * r;
    float disc = b * b - a * c;
    if (disc >= 0) {
      float hit = (-b - std::sqrt(disc)) / a;
      float along = o[axis] + d[axis] * hit;
      if (hit >= 0 && hit <= best && std::fabs(along) <= halfHeight) {
        found = true;
        best = hit;
        bestN = (op + dp * hit) / r;
      }
    }
  }
  for (float end : {-halfHeight, halfHeight}) {
    btVector3 c(0, 0, 0);
    c[axis] = end;
    float hit;
    btVector3 hn;
    // With best as the limit, an end cannot replace a nearer hit on the side.
    if (RaySphere(o, d, c, r, best, hit, hn) && hit <= best) {
      found = true;
      best = hit;
      bestN = hn;
    }
  }
  if (!found) return false;
  t = best;
  n = bestN;
  return true;
}

// Anything else (triangle meshes) goes through Bullet's own single-object ray test.
bool RayGeneric(const ColliderProxy& p, const btVector3& from, const btVector3& dir, float maxT, float& t,
                btVector3& n) {
  btVector3 to = from + dir * maxT;
  btCollisionWorld::ClosestRayResultCallback cb(from, to);
  btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
  btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(&p.object), p.shape.get(),
                                  p.object.getWorldTransform(), cb);
  if (!cb.hasHit()) return false;
  t = cb.m_closestHitFraction * maxT;
  n = cb.m_hitNormalWorld.normalized();
  if (n.dot(dir) > 0) n = -n;  // two-sided triangles: face the ray
  return true;
}

}  // namespace

bool RayTestShape(const ColliderProxy& p, const btVector3& from, const btVector3& dir, float maxT, float& t,
                  btVector3& normal) {
  const btCollisionShape* shape = p.shape.get();
  if (!shape) return false;
  const btTransform& xf = p.object.getWorldTransform();
  int type = shape->getShapeType();
  if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE && type != CAPSULE_SHAPE_PROXYTYPE)
    return RayGeneric(p, from, dir, maxT, t, normal);

  // A rotation's transpose is its inverse and keeps lengths, so t needs no conversion and only the
  // normal is turned back.
  btMatrix3x3 toLocal = xf.getBasis().transpose();
  btVector3 o = toLocal * (from - xf.getOrigin());
  btVector3 d = toLocal * dir;
  btVector3 n;
  bool hit = false;
  if (type == BOX_SHAPE_PROXYTYPE) {
    hit = RayBox(o, d, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), maxT, t, n);
  } else if (type == SPHERE_SHAPE_PROXYTYPE) {
    hit = RaySphere(o, d, btVector3(0, 0, 0), static_cast<const btSphereShape*>(shape)->getRadius(), maxT, t, n);
  } else {
    auto* cap = static_cast<const btCapsuleShape*>(shape);
    hit = RayCapsule(o, d, cap->getUpAxis(), cap->getHalfHeight(), cap->getRadius(), maxT, t, n);
  }
  if (hit) normal = xf.getBasis() * n;
  return hit;
}

}  // namespace hb
