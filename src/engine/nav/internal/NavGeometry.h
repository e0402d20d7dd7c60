#pragma once
// The triangles a navigation bake walks on: the scene's static walkable geometry (the rule is in
// Navigation.h), in world space.
#include <vector>

#include "engine/core/Layers.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace hb {

class Collider;
class World;

struct NavInputMesh {
  std::vector<float> vertices;  // x, y, z
  std::vector<int> triangles;   // three indices each, front faces wound as Recast expects

  int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
  int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

bool IsNavigationGeometry(const Collider& c, LayerMask bakedLayers);
NavInputMesh CollectNavigationGeometry(World& world, const NavMeshBuildSettings& settings);

}  // namespace hb
