#pragma once
// Exact ray tests against a single collider's shape. Rays that start inside a solid shape do
// not hit it, so an eye inside its own body's collider sees past it.
#include <btBulletDynamicsCommon.h>

namespace hb {

struct ColliderProxy;

/// Ray from `from` along unit `dir`, up to maxT. On a hit: distance t and outward unit normal.
bool RayTestShape(const ColliderProxy& p, const btVector3& from, const btVector3& dir, float maxT, float& t,
                  btVector3& normal);

}  // namespace hb
