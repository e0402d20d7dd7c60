#pragma once
// Recast: triangles in, Detour navigation mesh data out.
#include <string>

#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/internal/NavGeometry.h"

namespace hb {

struct NavMeshData {
  unsigned char* data = nullptr;  // allocated by Detour (dtAlloc); the navigation mesh takes it
  int size = 0;
  std::string error;  // why nothing was built
};

NavMeshData BuildNavMeshData(const NavInputMesh& input, const NavMeshBuildSettings& settings);

}  // namespace hb
