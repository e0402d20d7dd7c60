#pragma once
// Rotations as unit quaternions. Euler angles are degrees, applied Z, then X, then Y
// (roll, pitch, yaw), so a yaw object and a pitch object compose as a first-person rig expects.
#include "engine/math/Vec.h"

namespace hb {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quat Identity() { return {}; }
  static Quat Euler(float xDeg, float yDeg, float zDeg);
  static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
  static Quat AngleAxis(float deg, Vec3 axis);
  /// Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible.
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
  static Quat FromToRotation(Vec3 from, Vec3 to);

  /// Euler angles in degrees, each in [0, 360).
  Vec3 EulerAngles() const;
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const;

  Quat operator*(const Quat& o) const;
  Vec3 operator*(Vec3 v) const;
  bool operator==(const Quat&) const = default;
};

float Dot(const Quat& a, const Quat& b);
/// Angle in degrees between two rotations.
float Angle(const Quat& a, const Quat& b);
/// Spherical interpolation along the shorter arc, factor clamped to [0, 1].
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat SlerpUnclamped(const Quat& a, const Quat& b, float t);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);

}  // namespace hb
