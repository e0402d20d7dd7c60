#pragma once
// Triangles for level geometry (floors, ramps, odd-shaped walls). Meshes do not take part in a
// simulated rigid body's shape; give bodies boxes, spheres or capsules.
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace hb {

class MeshCollider : public Collider {
  HB_COMPONENT(MeshCollider)
 public:
  const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const TriangleMesh> mesh) { mesh_ = std::move(mesh); ShapeChanged(); }
  void SetTriangles(std::vector<Vec3> vertices, std::vector<int> indices);

  ColliderShape shape() const override;

 private:
  std::shared_ptr<const TriangleMesh> mesh_;
};

}  // namespace hb
