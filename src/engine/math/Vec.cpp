/*
 * Implements the vector helpers that need square roots, angles or clamping, each with an answer
 * for zero-length input.
 */
#include "engine/math/Vec.h"

#include "engine/math/Mathf.h"

namespace hb {

float Angle(Vec3 from, Vec3 to) {
  float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos gives NaN.
  float c = Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(c) * kRad2Deg;
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) {
  float sq = normal.SqrMagnitude();
  if (sq < 1e-12f) return v;
  // Dividing by the squared length lets normal be of any length.
  return v - normal * (Dot(v, normal) / sq);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 d = target - current;
  float m = d.Magnitude();
  // Also avoids dividing by a zero distance.
  if (m <= maxDelta || m < 1e-9f) return target;
  return current + d / m * maxDelta;
}

Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

Vec3 ClampMagnitude(Vec3 v, float maxLength) {
  float m = v.Magnitude();
  return m > maxLength && m > 0 ? v * (maxLength / m) : v;
}

}  // namespace hb
