/*
 * Turns the scene's static colliders into one world-space triangle list for the navigation bake.
 * CollectNavigationGeometry builds the layer mask once, passes each collider through
 * IsNavigationGeometry and lets the Add function for its shape write through a shared
 * TriangleSink. Winding matters throughout, because the bake tells floors from undersides by the
 * way a triangle faces. Boxes and round hulls therefore have their winding worked out from an
 * inner point, while meshes keep the order they came with.
 */
#include "engine/nav/internal/NavGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace hb {

namespace {

constexpr int kHullSlices = 8;

// Returns a reference so that AddRoundHull can write a component chosen at run time; an index
// other than 0 or 1 means z.
float& Axis(Vec3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// Appends to the mesh it was given and keeps only a reference, so that mesh must outlive it.
// Vertices are not merged: each call to Vertex adds a new one, and triangles refer to the returned
// indices.
class TriangleSink {
 public:
  explicit TriangleSink(NavInputMesh& out) : out_(out) {}

  int Vertex(Vec3 p) {
    out_.vertices.insert(out_.vertices.end(), {p.x, p.y, p.z});
    return out_.vertexCount() - 1;
  }
  /// A triangle of a closed solid: wound so its front faces away from `inside`.
  void Outward(int a, int b, int c, Vec3 inside) {
    Vec3 pa = At(a), pb = At(b), pc = At(c);
    Vec3 n = Cross(pb - pa, pc - pa);
    // The length of n is twice the triangle's area, so this drops areas below about 5e-7, whose
    // normal is too short to judge a direction by.
    if (n.SqrMagnitude() < 1e-12f) return;  // degenerate
    // The test uses points already in world space, so a mirroring transform cannot turn the solid
    // inside out. It needs a convex solid with `inside` within it.
    if (Dot(n, (pa + pb + pc) / 3.0f - inside) < 0) std::swap(b, c);
    Add(a, b, c);
  }
  void Add(int a, int b, int c) { out_.triangles.insert(out_.triangles.end(), {a, b, c}); }
  Vec3 At(int i) const {
    const float* v = &out_.vertices[static_cast<size_t>(i) * 3];
    return {v[0], v[1], v[2]};
  }

 private:
  NavInputMesh& out_;
};

void AddBox(TriangleSink& sink, const Transform& t, const ColliderShape& s) {
  Vec3 half = s.size * 0.5f;
  int corner[8];
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i pick the positive side of x, y and z: corner 5 is +x, -y, +z.
    Vec3 local = s.center + Vec3{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
    corner[i] = sink.Vertex(t.TransformPoint(local));
  }
  Vec3 inside = t.TransformPoint(s.center);
  // Faces by corner bits: -x, +x, -y, +y, -z, +z.
  static constexpr std::array<std::array<int, 4>, 6> faces = {{
      {0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6},
  }};
  // Each face is cut along the diagonal from its first to its third corner, so the table must list
  // corners in order around the face. In 0, 2, 6, 4 each step changes a single bit.
  for (const auto& f : faces) {
    sink.Outward(corner[f[0]], corner[f[1]], corner[f[2]], inside);
    sink.Outward(corner[f[0]], corner[f[2]], corner[f[3]], inside);
  }
}

// Spheres and capsules as low-poly hulls: they are obstacles, rarely floors.
void AddRoundHull(TriangleSink& sink, const Transform& t, const ColliderShape& s) {
  int axis = s.kind == ShapeKind::Capsule ? std::clamp(s.direction, 0, 2) : 1;
  float r = s.radius;
  // Half the length of the straight part: height 2 and radius 0.5 give 0.5. A capsule no taller
  // than its diameter gives 0 and is built as a sphere.
  float cylinderHalf = s.kind == ShapeKind::Capsule ? std::max(s.height * 0.5f - r, 0.0f) : 0.0f;
  auto point = [&](float around, float along, float ringRadius) {
    Vec3 p;
    Axis(p, axis) = along;
    Axis(p, (axis + 1) % 3) = ringRadius * std::cos(around);
    Axis(p, (axis + 2) % 3) = ringRadius * std::sin(around);
    return t.TransformPoint(s.center + p);
  };
  // Rings from one pole to the other.
  struct Ring {
    float along, radius;
  };
  // 0.7071 is the sine and cosine of 45 degrees, so each cap gets one ring halfway between its
  // pole and its widest ring. Radius 0.5 with a half length of 0.5 puts the lowest ring at -0.854
  // with radius 0.354.
  std::vector<Ring> rings = {{-cylinderHalf - r * 0.7071f, r * 0.7071f}, {-cylinderHalf, r}};
  // Without a straight part this ring would coincide with the one before it and add only
  // degenerate triangles.
  if (cylinderHalf > 1e-4f) rings.push_back({cylinderHalf, r});
  rings.push_back({cylinderHalf + r * 0.7071f, r * 0.7071f});
  Vec3 inside = t.TransformPoint(s.center);
  std::vector<int> prev;
  int bottom = sink.Vertex(point(0, -cylinderHalf - r, 0));
  for (size_t k = 0; k < rings.size(); ++k) {
    std::vector<int> ring;
    for (int i = 0; i < kHullSlices; ++i) ring.push_back(sink.Vertex(point(2 * kPi * i / kHullSlices, rings[k].along, rings[k].radius)));
    for (int i = 0; i < kHullSlices; ++i) {
      int j = (i + 1) % kHullSlices;
      // The first ring closes to the pole as a fan; later rings join the previous one with two
      // triangles per slice.
      if (k == 0) {
        sink.Outward(bottom, ring[i], ring[j], inside);
      } else {
        sink.Outward(prev[i], ring[i], ring[j], inside);
        sink.Outward(prev[i], ring[j], prev[j], inside);
      }
    }
    prev = ring;
  }
  int top = sink.Vertex(point(0, cylinderHalf + r, 0));
  for (int i = 0; i < kHullSlices; ++i) sink.Outward(top, prev[(i + 1) % kHullSlices], prev[i], inside);
}

void AddMesh(TriangleSink& sink, const Transform& t, const ColliderShape& s) {
  if (!s.mesh) return;
  const TriangleMesh& m = *s.mesh;
  int n = static_cast<int>(m.vertices.size());
  // Vertices are added only once a usable triangle turns up. A mesh without one leaves nothing
  // behind that would stretch the bounds of the bake, and by then the mesh is known to have a
  // vertex 0.
  int base = -1;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    int a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
    // Triangles with an index outside the vertex list are skipped one by one; the rest of the mesh
    // is still used.
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    if (base < 0) {
      base = sink.Vertex(t.TransformPoint(m.vertices[0]));
      for (int v = 1; v < n; ++v) sink.Vertex(t.TransformPoint(m.vertices[static_cast<size_t>(v)]));
    }
    sink.Add(base + a, base + b, base + c);  // winding as given: front faces are walked on
  }
}

LayerMask BakedLayers(World& world, const NavMeshBuildSettings& settings) {
  LayerMask mask = kAllLayers;
  // A name the world does not know gives a negative layer and is ignored. Layer 3 clears the bit
  // with value 8.
  for (const std::string& name : settings.excludedLayers)
    if (int l = world.layers().NameToLayer(name); l >= 0) mask &= ~(1u << l);
  return mask;
}

}  // namespace

bool IsNavigationGeometry(const Collider& c, LayerMask bakedLayers) {
  if (!c.isActiveAndEnabled() || c.isTrigger()) return false;
  if (dynamic_cast<const CharacterController*>(&c)) return false;
  GameObject& g = c.gameObject();
  if (!((bakedLayers >> g.layer()) & 1u)) return false;
  // The parent searches make whole hierarchies count as moving: a plain collider below a Rigidbody
  // or an agent is left out too.
  return !g.GetComponentInParent<Rigidbody>() && !g.GetComponentInParent<NavMeshAgent>();
}

NavInputMesh CollectNavigationGeometry(World& world, const NavMeshBuildSettings& settings) {
  NavInputMesh out;
  TriangleSink sink(out);
  LayerMask layers = BakedLayers(world, settings);
  for (Collider* c : world.FindObjectsOfType<Collider>()) {
    if (!IsNavigationGeometry(*c, layers)) continue;
    ColliderShape s = c->shape();
    const Transform& t = c->transform();
    switch (s.kind) {
      case ShapeKind::Box: AddBox(sink, t, s); break;
      case ShapeKind::Sphere:
      case ShapeKind::Capsule: AddRoundHull(sink, t, s); break;
      case ShapeKind::Mesh: AddMesh(sink, t, s); break;
    }
  }
  return out;
}

}  // namespace hb
