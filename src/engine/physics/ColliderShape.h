#pragma once
// A collider's shape as plain data, in its object's local space before the object's scale.
// The physics scene builds its collision shapes from it and the navigation bake its triangles.
#include <memory>
#include <vector>

#include "engine/math/Vec.h"

namespace hb {

/// Triangles for level geometry. A triangle's front face is the side that
/// Cross(b - a, c - a) points to; the navigation bake walks on front faces only.
struct TriangleMesh {
  std::vector<Vec3> vertices;
  std::vector<int> indices;  // three per triangle
};

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

struct ColliderShape {
  ShapeKind kind = ShapeKind::Box;
  Vec3 center;
  Vec3 size{1, 1, 1};   // box: full edge lengths
  float radius = 0.5f;  // sphere, capsule
  float height = 2.0f;  // capsule: end to end, caps included
  int direction = 1;    // capsule axis: 0 = X, 1 = Y, 2 = Z
  /// Capsule stays upright in the world whatever its object's rotation (character capsules).
  bool upright = false;
  std::shared_ptr<const TriangleMesh> mesh;
};

}  // namespace hb
