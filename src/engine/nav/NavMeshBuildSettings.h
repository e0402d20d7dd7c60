#pragma once
// Everything the navigation bake is tuned by, in world units (metres, degrees). The conversion
// to voxel units happens in one place (internal/VoxelConfig.cpp).
#include <string>
#include <vector>

namespace hb {

struct NavMeshBuildSettings {
  // The agent the mesh is baked for. The clearance kept from walls is the radius rounded up to
  // whole cells, so a doorway lets agents through when it is wider than twice that.
  float agentRadius = 0.25f;
  float agentHeight = 1.8f;
  /// Highest ledge an agent steps up.
  float agentClimb = 0.4f;
  /// Steepest walkable slope, degrees.
  float agentSlope = 45.0f;

  // Voxels: horizontal cell size and vertical step. Bake time grows with the square of
  // 1 / cellSize (a 120 m x 80 m two-storey level bakes in about 0.1 s at 0.25).
  float cellSize = 0.25f;
  float cellHeight = 0.1f;

  // Polygon shaping.
  /// Walkable islands smaller than this (square metres) are dropped.
  float minRegionArea = 2.0f;
  /// Regions smaller than this (square metres) are merged into their neighbours.
  float mergeRegionArea = 8.0f;
  float maxEdgeLength = 12.0f;
  /// How far a polygon edge may stray from the walkable area's outline.
  float maxEdgeError = 0.26f;
  /// Height detail: sample spacing (two cells at least) and the largest height error kept.
  float detailSampleDistance = 1.2f;
  float detailSampleMaxError = 0.1f;

  /// Layers whose colliders are not baked: doors are opened by enemies, never walked around;
  /// players, enemies, pick-ups and ragdolls move.
  std::vector<std::string> excludedLayers = {"Door", "Player", "Enemy", "Interactable", "Ragdoll", "UI"};
};

}  // namespace hb
