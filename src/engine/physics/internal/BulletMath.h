#pragma once
// Conversions between our math types and Bullet's. Both use Hamilton quaternions (x, y, z, w)
// and plain points, so nothing is mirrored.
#include <btBulletDynamicsCommon.h>

#include "engine/math/Quat.h"

namespace hb {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform MakeTransform(Vec3 p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }

}  // namespace hb
