#pragma once
// Vertex data of the primitive meshes. Every primitive fills the unit cube [-0.5, 0.5]^3:
// box, sphere (diameter 1), cylinder (diameter 1, height 1, along Y), capsule (the same box; its
// caps stay round under any scale, see `capsuleSide`) and quad (in the XY plane, facing -Z).
#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Render.h"

namespace hb::client {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
  /// Capsules only: +1 on the upper cap, -1 on the lower one. The vertex shader moves the caps
  /// apart so that they keep a round shape when the capsule is stretched along Y.
  float capsuleSide = 0;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;
};

MeshData BuildPrimitive(Primitive kind);
/// A cone with its apex at the origin opening along +Z: length 1, end radius 1, open end.
MeshData BuildCone(int segments = 32);

/// Y squeeze factor that keeps a capsule's caps round: the caps' radius is set by the narrower of
/// the X and Z extents; 1 (a sphere) when the capsule is not taller than it is wide.
float CapsuleSqueeze(Vec3 extent);

}  // namespace hb::client
