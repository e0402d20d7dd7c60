/*
 * Builds vertices and triangle indices for the primitive shapes and the beam cone. The shape
 * builders append through Add and Quad without caring about winding; OrientTriangles then turns
 * the triangles to agree with their normals, so BuildPrimitive and BuildCone must run it last. The
 * capsule is a sphere with a doubled equator whose halves carry a side mark, and ShapePosition
 * stands in for the stretch so that its middle band has an area to work with.
 */
#include "client/render/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace hb::client {

namespace {

// Returns the new vertex's index. Indices are 16 bits wide, so a mesh may hold at most 65536
// vertices; the capsule, the largest built by BuildPrimitive, has 33 * 18 = 594.
uint16_t Add(MeshData& m, Vec3 p, Vec3 n, Vec2 uv, float side = 0) {
  m.vertices.push_back({p, n, uv, side});
  return static_cast<uint16_t>(m.vertices.size() - 1);
}

// Where the vertex really lies once the capsule is stretched; used to orient its triangles.
Vec3 ShapePosition(const MeshVertex& v) { return v.position + Vec3{0, v.capsuleSide * 0.25f, 0}; }

// Orders every triangle so that its face normal points the way its vertex normals do; the
// renderer treats that order as the front face.
void OrientTriangles(MeshData& m) {
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const MeshVertex& a = m.vertices[m.indices[i]];
    const MeshVertex& b = m.vertices[m.indices[i + 1]];
    const MeshVertex& c = m.vertices[m.indices[i + 2]];
    // The cross product points to one side of the triangle depending on its order; swapping two
    // corners flips it. A dot product of exactly zero leaves the order alone.
    Vec3 face = Cross(ShapePosition(b) - ShapePosition(a), ShapePosition(c) - ShapePosition(a));
    if (Dot(face, a.normal + b.normal + c.normal) < 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
  }
}

// Corners go round the outline, either way; the quad is split along a to c.
void Quad(MeshData& m, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// Faces share no vertices, because a corner needs a different normal on each of its three faces:
// 24 vertices and 36 indices.
MeshData Box() {
  MeshData m;
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (Vec3 n : normals) {
    // Two axes spanning the face.
    Vec3 u = std::fabs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    // Unit length without normalising, as n and u are perpendicular unit vectors.
    Vec3 v = Cross(n, u);
    Vec3 c = n * 0.5f;
    uint16_t i0 = Add(m, c - u * 0.5f - v * 0.5f, n, {0, 0});
    uint16_t i1 = Add(m, c + u * 0.5f - v * 0.5f, n, {1, 0});
    uint16_t i2 = Add(m, c + u * 0.5f + v * 0.5f, n, {1, 1});
    uint16_t i3 = Add(m, c - u * 0.5f + v * 0.5f, n, {0, 1});
    Quad(m, i0, i1, i2, i3);
  }
  return m;
}

// Rings of a sphere of radius 0.5 from the top pole (ring 0) to the bottom (ring `rings`).
// With `capsule`, the equator is doubled and the halves are marked as upper and lower caps.
MeshData Sphere(int segments, int rings, bool capsule) {
  MeshData m;
  std::vector<int> ringStart;
  auto addRing = [&](float polar, float side) {
    ringStart.push_back(static_cast<int>(m.vertices.size()));
    // One vertex more than there are segments: the last repeats the first position with u = 1, so
    // the texture does not run backwards across the seam.
    for (int s = 0; s <= segments; ++s) {
      float az = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      Vec3 n{std::sin(polar) * std::cos(az), std::cos(polar), std::sin(polar) * std::sin(az)};
      Add(m, n * 0.5f, n, {static_cast<float>(s) / static_cast<float>(segments), 1 - polar / kPi}, side);
    }
  };
  for (int r = 0; r <= rings; ++r) {
    float polar = kPi * static_cast<float>(r) / static_cast<float>(rings);
    bool upper = r * 2 <= rings;
    addRing(polar, capsule ? (upper ? 1.0f : -1.0f) : 0.0f);
    // Needs an even ring count, or no ring falls on the equator. With 16 rings, ring 8 is added as
    // +1 above and again as -1 here.
    if (capsule && r * 2 == rings) addRing(polar, -1.0f);  // lower copy of the equator
  }
  // Joins neighbouring rings. For a capsule this includes the two equator copies, whose strip
  // becomes the straight side wall.
  for (size_t r = 0; r + 1 < ringStart.size(); ++r)
    for (int s = 0; s < segments; ++s) {
      auto a = static_cast<uint16_t>(ringStart[r] + s), b = static_cast<uint16_t>(ringStart[r] + s + 1);
      auto c = static_cast<uint16_t>(ringStart[r + 1] + s + 1), d = static_cast<uint16_t>(ringStart[r + 1] + s);
      Quad(m, a, b, c, d);
    }
  // Triangles that collapse at the poles are harmless; remove the exactly degenerate ones.
  MeshData out{m.vertices, {}};
  // At the poles a whole ring shares one point, so one triangle of each quad there has no area.
  // Measuring through ShapePosition keeps the capsule's wall, whose raw positions coincide.
  // Vertices stay in place, so the copied indices remain valid.
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vec3 a = ShapePosition(m.vertices[m.indices[i]]), b = ShapePosition(m.vertices[m.indices[i + 1]]),
         c = ShapePosition(m.vertices[m.indices[i + 2]]);
    if (Cross(b - a, c - a).SqrMagnitude() > 1e-12f)
      out.indices.insert(out.indices.end(), m.indices.begin() + static_cast<long>(i),
                         m.indices.begin() + static_cast<long>(i + 3));
  }
  return out;
}

MeshData Cylinder(int segments) {
  MeshData m;
  // The side has its own vertices with radial normals, apart from the caps below, which keeps the
  // rim a sharp edge while the wall shades smoothly.
  for (int s = 0; s < segments; ++s) {
    float a0 = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    float a1 = 2 * kPi * static_cast<float>(s + 1) / static_cast<float>(segments);
    Vec3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
    float u0 = static_cast<float>(s) / static_cast<float>(segments), u1 = static_cast<float>(s + 1) / static_cast<float>(segments);
    uint16_t b0 = Add(m, n0 * 0.5f + Vec3{0, -0.5f, 0}, n0, {u0, 0});
    uint16_t b1 = Add(m, n1 * 0.5f + Vec3{0, -0.5f, 0}, n1, {u1, 0});
    uint16_t t1 = Add(m, n1 * 0.5f + Vec3{0, 0.5f, 0}, n1, {u1, 1});
    uint16_t t0 = Add(m, n0 * 0.5f + Vec3{0, 0.5f, 0}, n0, {u0, 1});
    Quad(m, b0, b1, t1, t0);
  }
  for (float y : {0.5f, -0.5f}) {
    // Turns y = 0.5 into a normal of +1 and y = -0.5 into -1.
    Vec3 n{0, y * 2, 0};
    uint16_t centre = Add(m, {0, y, 0}, n, {0.5f, 0.5f});
    for (int s = 0; s < segments; ++s) {
      float a0 = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      float a1 = 2 * kPi * static_cast<float>(s + 1) / static_cast<float>(segments);
      uint16_t p0 = Add(m, {0.5f * std::cos(a0), y, 0.5f * std::sin(a0)}, n, {0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0)});
      uint16_t p1 = Add(m, {0.5f * std::cos(a1), y, 0.5f * std::sin(a1)}, n, {0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1)});
      // Both caps use the same order here, which is right for the bottom; OrientTriangles flips
      // the top.
      m.indices.insert(m.indices.end(), {centre, p0, p1});
    }
  }
  return m;
}

MeshData FlatQuad() {
  MeshData m;
  Vec3 n{0, 0, -1};
  uint16_t a = Add(m, {-0.5f, -0.5f, 0}, n, {0, 0});
  uint16_t b = Add(m, {0.5f, -0.5f, 0}, n, {1, 0});
  uint16_t c = Add(m, {0.5f, 0.5f, 0}, n, {1, 1});
  uint16_t d = Add(m, {-0.5f, 0.5f, 0}, n, {0, 1});
  Quad(m, a, b, c, d);
  return m;
}

}  // namespace

MeshData BuildPrimitive(Primitive kind) {
  MeshData m;
  switch (kind) {
    case Primitive::Box: m = Box(); break;
    case Primitive::Sphere: m = Sphere(32, 16, false); break;
    case Primitive::Capsule: m = Sphere(32, 16, true); break;
    case Primitive::Cylinder: m = Cylinder(32); break;
    case Primitive::Quad: m = FlatQuad(); break;
  }
  OrientTriangles(m);
  return m;
}

MeshData BuildCone(int segments) {
  MeshData m;
  // Vertices come in pairs, apex at 2s and rim at 2s + 1, and the index loop below counts on that.
  // The apex is repeated so that each copy can carry its own normal and u.
  for (int s = 0; s <= segments; ++s) {
    float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    Vec3 radial{std::cos(a), std::sin(a), 0};
    Vec3 n = radial;  // the radial part only: the beam shader adds the slope of the real cone
    float u = static_cast<float>(s) / static_cast<float>(segments);
    Add(m, {0, 0, 0}, n, {u, 0});
    Add(m, {radial.x, radial.y, 1}, n, {u, 1});
  }
  for (int s = 0; s < segments; ++s) {
    auto apex = static_cast<uint16_t>(2 * s), rim = static_cast<uint16_t>(2 * s + 1);
    auto nextRim = static_cast<uint16_t>(2 * s + 3);
    m.indices.insert(m.indices.end(), {apex, rim, nextRim});
  }
  OrientTriangles(m);
  return m;
}

float CapsuleSqueeze(Vec3 extent) {
  float width = std::min(std::fabs(extent.x), std::fabs(extent.z));
  float height = std::fabs(extent.y);
  // A flat capsule would divide by zero. Otherwise an extent of 1 x 2 x 1 gives 0.5, and 1 x 0.5 x
  // 1 is capped at 1.
  if (height <= 1e-6f) return 1;
  return std::min(1.0f, width / height);
}

}  // namespace hb::client
