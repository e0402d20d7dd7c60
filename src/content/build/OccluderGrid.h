#pragma once
// Which cells of a level's plan block sight, storey by storey, so the renderer can leave out what
// walls hide from the camera and the lamps that a wall separates from a mesh. A scene that has
// one publishes it as the world's OccluderGrid asset, stamped with the scene's generation; a
// grid from an earlier scene is ignored.
#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"

namespace hb {
class World;
}

namespace hb::content {

struct OccluderGrid {
  /// The scene generation it belongs to (SceneManager::generation()).
  uint64_t sceneGeneration = 0;
  int width = 0, rows = 0, storeys = 0;
  float cell = 1, storeyHeight = 3;
  /// World x of column 0's west edge and world z of row 0's north edge (rows run towards -z).
  float originX = 0, originZ = 0;
  /// storeys x rows x width, 1 where the cell blocks sight.
  std::vector<uint8_t> opaque;

  bool Opaque(int storey, int col, int row) const;
  /// Whether a straight line between two points of the ground plan crosses no blocking cell of
  /// the storey, the cells of the two ends excepted.
  bool LineOpen(int storey, float x0, float z0, float x1, float z1) const;
  /// Whether `eye` may see any part of the box (a conservative test: true when unsure). Samples a
  /// few points of the box; for many boxes from one eye, CellsSeenFrom is exact per cell.
  bool Sees(Vec3 eye, Vec3 boxMin, Vec3 boxMax) const;

  /// Which cells of every storey an eye sees any part of, looking straight across the plan.
  struct View {
    Vec3 eye;
    int eyeStorey = 0;
    bool judged = false;  // false when the eye is outside the plan or inside a wall
    std::vector<uint8_t> seen;  // storeys x rows x width
  };
  View CellsSeenFrom(Vec3 eye) const;
  /// Whether the view sees any cell under the box (on the eye's storey, and on the box's own when
  /// that is another; a box outside the plan is seen).
  bool Sees(const View& view, Vec3 boxMin, Vec3 boxMax) const;

  /// The grid of the world's current scene, or null.
  static const OccluderGrid* Of(World& w);
};

}  // namespace hb::content
