/*
 * Defines the 2D and 3D vectors that the matrix, quaternion and navigation code passes by value.
 * Operators work per component, and the free functions add products, distances and limited
 * movement. Equality is exact, so results of arithmetic are better compared by distance.
 */
#pragma once
// Small value types for 2D and 3D vectors. Left-handed, Y up, Z forward.
#include <cmath>

namespace hb {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  // A length of 1e-5 or less gives the zero vector instead of a division by almost nothing.
  Vec2 Normalized() const { float m = Magnitude(); return m > 1e-5f ? *this / m : Vec2{}; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vec3&) const = default;

  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // Needs no square root, so it suits comparisons; compare it with a squared limit, as 1e-12
  // stands for a length of 1e-6.
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  // The result is either unit length or exactly zero; Quat::LookRotation tests for the zero case
  // after calling this.
  Vec3 Normalized() const { float m = Magnitude(); return m > 1e-5f ? *this / m : Vec3{}; }

  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Down() { return {0, -1, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
  static constexpr Vec3 Back() { return {0, 0, -1}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
  static constexpr Vec3 Left() { return {-1, 0, 0}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Order matters, as swapping the arguments flips the sign. Cross(Up, Forward) is Right, which is
// how LookRotation gets its right axis from up and forward.
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Multiplies component by component, unlike Dot and Cross.
constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
/// Angle between two directions in degrees, 0 to 180.
float Angle(Vec3 from, Vec3 to);
/// The part of v that lies in the plane with the given normal.
Vec3 ProjectOnPlane(Vec3 v, Vec3 normal);
// Steps at most maxDelta along the straight line and lands exactly on target when it is within
// reach: from 0 towards 10 with 3 gives 3, 6, 9, 10.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
/// Linear interpolation with the factor clamped to [0, 1].
Vec3 Lerp(Vec3 a, Vec3 b, float t);
// A factor outside 0 to 1 extrapolates: t = 1.5 ends half the span beyond b.
Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t);
// Shortens v to maxLength but keeps its direction; shorter vectors come back unchanged.
Vec3 ClampMagnitude(Vec3 v, float maxLength);

}  // namespace hb
