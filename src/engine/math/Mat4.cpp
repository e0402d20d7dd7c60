/*
 * Builds model, projection and view matrices and applies them to points and directions. Vectors
 * are columns, so in a * b the right-hand matrix acts first.
 */
#include "engine/math/Mat4.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace hb {

// Each column is a scaled axis turned by q, so scale acts first, then rotation, then translation.
Mat4 Mat4::TRS(Vec3 t, const Quat& q, Vec3 s) {
  Mat4 r;
  Vec3 cx = q * Vec3{s.x, 0, 0};
  Vec3 cy = q * Vec3{0, s.y, 0};
  Vec3 cz = q * Vec3{0, 0, s.z};
  r.m[0] = cx.x; r.m[1] = cx.y; r.m[2] = cx.z; r.m[3] = 0;
  r.m[4] = cy.x; r.m[5] = cy.y; r.m[6] = cy.z; r.m[7] = 0;
  r.m[8] = cz.x; r.m[9] = cz.y; r.m[10] = cz.z; r.m[11] = 0;
  r.m[12] = t.x; r.m[13] = t.y; r.m[14] = t.z; r.m[15] = 1;
  return r;
}

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float n, float f) {
  Mat4 r;
  float ty = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
  for (float& v : r.m) v = 0;
  // Left-handed view space (+Z forward) into right-handed clip conventions of OpenGL.
  r.at(0, 0) = ty / aspect;
  r.at(1, 1) = ty;
  // With the -1/1 depth range, z = n gives -n over w = n, so -1, and z = f gives 1. n and f must
  // differ, and n must be above 0.
  r.at(2, 2) = (f + n) / (f - n);
  r.at(2, 3) = -2.0f * f * n / (f - n);
  r.at(3, 2) = 1.0f;
  return r;
}

Mat4 Mat4::Orthographic(float l, float rt, float b, float t, float n, float f) {
  // Starts from the identity, so the bottom row stays 0 0 0 1 and w stays 1.
  Mat4 r;
  r.at(0, 0) = 2.0f / (rt - l);
  r.at(1, 1) = 2.0f / (t - b);
  r.at(2, 2) = 2.0f / (f - n);
  r.at(0, 3) = -(rt + l) / (rt - l);
  r.at(1, 3) = -(t + b) / (t - b);
  r.at(2, 3) = -(f + n) / (f - n);
  return r;
}

Mat4 Mat4::View(Vec3 eye, const Quat& rot) {
  Quat inv = rot.Inverse();
  Mat4 r = TRS(Vec3{}, inv, Vec3::One());
  // Inverse of a pose: undo the translation, then the rotation. rot must be unit length, as
  // Inverse only conjugates.
  Vec3 t = inv * (eye * -1.0f);
  r.m[12] = t.x; r.m[13] = t.y; r.m[14] = t.z;
  return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
      r.at(row, c) = s;
    }
  return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
  float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
  float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
  float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  // Affine matrices give w = 1 and skip the divide; a w near 0 would blow up, so the point is
  // returned undivided.
  if (std::fabs(w) > 1e-12f && w != 1.0f) return {x / w, y / w, z / w};
  return {x, y, z};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
          at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

}  // namespace hb
