#pragma once
// Column-major 4x4 matrices for the renderer and world transforms.
#include "engine/math/Quat.h"

namespace hb {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[col * 4 + row]

  static Mat4 Identity() { return {}; }
  static Mat4 TRS(Vec3 t, const Quat& r, Vec3 s);
  /// Perspective projection for a left-handed view looking down +Z, to OpenGL clip space.
  static Mat4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
  static Mat4 Orthographic(float left, float right, float bottom, float top, float zNear, float zFar);
  /// View matrix of a camera at `eye` with rotation `rot` (the inverse of its pose).
  static Mat4 View(Vec3 eye, const Quat& rot);

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  Mat4 operator*(const Mat4& o) const;
  Vec3 MultiplyPoint(Vec3 p) const;
  Vec3 MultiplyVector(Vec3 v) const;
};

}  // namespace hb
