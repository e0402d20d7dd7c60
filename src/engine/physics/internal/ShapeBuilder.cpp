/*
 * Turns a collider description and its object's scale into a Bullet shape, with the volume for
 * boxes, spheres and capsules. BuildCollisionShape hands each kind to its own maker; mesh volume
 * stays 0. Only the mesh path touches the caller's two buffers, which it clears and refills.
 * Mirrored (negative) scales count by their size in the three solid kinds, but are applied as they
 * are to mesh vertices.
 */
#include "engine/physics/internal/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace hb {

namespace {

// Floor for half extents and radii, so a zero size or scale still gives a shape with some
// thickness.
constexpr float kMinExtent = 1e-4f;
// Bullet keeps a margin inside boxes for its GJK tests; a small one keeps corners sharp.
constexpr float kBoxMargin = 0.01f;

float Axis(Vec3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

std::unique_ptr<btCollisionShape> MakeBox(const ColliderShape& s, Vec3 scale, double& volume) {
  Vec3 half = Scale(s.size, scale) * 0.5f;
  btVector3 h(std::max(std::fabs(half.x), kMinExtent), std::max(std::fabs(half.y), kMinExtent),
              std::max(std::fabs(half.z), kMinExtent));
  volume = 8.0 * h.x() * h.y() * h.z();
  auto box = std::make_unique<btBoxShape>(h);
  // The margin is capped at half the thinnest half extent: a half extent of 0.004 gets 0.002, not
  // 0.01.
  box->setMargin(std::min(kBoxMargin, std::min({h.x(), h.y(), h.z()}) * 0.5f));
  return box;
}

std::unique_ptr<btCollisionShape> MakeSphere(const ColliderShape& s, Vec3 scale, double& volume) {
  // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 at scale (1, -3, 2)
  // becomes 1.5.
  float m = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  float r = std::max(s.radius * m, kMinExtent);
  volume = 4.0 / 3.0 * kPi * r * r * r;
  return std::make_unique<btSphereShape>(r);
}

std::unique_ptr<btCollisionShape> MakeCapsule(const ColliderShape& s, Vec3 scale, double& volume) {
  int axis = s.direction < 0 || s.direction > 2 ? 1 : s.direction;
  float along = std::fabs(Axis(scale, axis));
  float across = std::max(std::fabs(Axis(scale, (axis + 1) % 3)), std::fabs(Axis(scale, (axis + 2) % 3)));
  float r = std::max(s.radius * across, kMinExtent);
  // The described height includes both round ends, while Bullet wants only the straight part.
  // Radius 0.5 and height 2 along Y at scale (1, 2, 1) give 4 - 1 = 3. A capsule shorter than its
  // two ends becomes a sphere.
  float cylinder = std::max(s.height * along - 2 * r, 0.0f);
  volume = kPi * r * r * cylinder + 4.0 / 3.0 * kPi * r * r * r;
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
  return std::make_unique<btCapsuleShape>(r, cylinder);
}

ShapeBuild MakeMesh(const ColliderShape& s, Vec3 scale, std::vector<float>& verts, std::vector<int>& indices) {
  ShapeBuild out;
  verts.clear();
  indices.clear();
  if (!s.mesh) return out;
  const TriangleMesh& m = *s.mesh;
  int nv = static_cast<int>(m.vertices.size());
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    int a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= nv || b >= nv || c >= nv) continue;  // bad index: skip the triangle
    indices.insert(indices.end(), {a, b, c});
  }
  if (indices.empty()) return out;
  for (Vec3 v : m.vertices) {
    Vec3 p = Scale(v, scale);
    verts.insert(verts.end(), {p.x, p.y, p.z});
  }
  // Bullet keeps these pointers instead of copying the data, so both vectors must be completely
  // filled before this and not resized while the shape lives.
  out.meshArray = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(indices.size() / 3), indices.data(),
                                                               3 * static_cast<int>(sizeof(int)), nv, verts.data(),
                                                               3 * static_cast<int>(sizeof(float)));
  out.shape = std::make_unique<btBvhTriangleMeshShape>(out.meshArray.get(), true);
  return out;
}

}  // namespace

ShapeBuild BuildCollisionShape(const ColliderShape& s, Vec3 scale, std::vector<float>& meshVertices,
                               std::vector<int>& meshIndices) {
  ShapeBuild out;
  switch (s.kind) {
    case ShapeKind::Box: out.shape = MakeBox(s, scale, out.volume); break;
    case ShapeKind::Sphere: out.shape = MakeSphere(s, scale, out.volume); break;
    case ShapeKind::Capsule: out.shape = MakeCapsule(s, scale, out.volume); break;
    case ShapeKind::Mesh: out = MakeMesh(s, scale, meshVertices, meshIndices); break;
  }
  return out;
}

}  // namespace hb
