#pragma once
// Bullet collision shapes from our plain shape descriptions, with the object's scale applied.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/ColliderShape.h"

namespace hb {

struct ShapeBuild {
  std::unique_ptr<btCollisionShape> shape;  // null for an empty mesh
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  double volume = 0;
};

/// Mesh shapes point into meshVertices/meshIndices, which the caller keeps alive with the shape.
ShapeBuild BuildCollisionShape(const ColliderShape& s, Vec3 scale, std::vector<float>& meshVertices,
                               std::vector<int>& meshIndices);

}  // namespace hb
