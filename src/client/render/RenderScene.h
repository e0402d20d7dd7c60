#pragma once
// What one 3D frame shows, as plain data: the camera, the environment, meshes, lights and beams.
// Filled from a World by WorldScene, or directly by tests and tools.
#include <vector>

#include "content/build/OccluderGrid.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/render/Render.h"

namespace hb::client {

struct CameraView {
  Vec3 position;
  Quat rotation;
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.05f;
  float farClip = 200;
};

struct Environment {
  Vec3 ambient{0.2f, 0.2f, 0.22f};
  bool fog = false;
  Vec3 fogColor{0.05f, 0.05f, 0.06f};
  float fogDensity = 0.05f;
  Vec3 clearColor{0.02f, 0.02f, 0.03f};
};

struct DrawItem {
  Primitive primitive = Primitive::Box;
  /// Mesh space (the unit cube) to world.
  Mat4 model;
  /// Size of the mesh's unit cube along its own axes in world units (patterns, capsule caps).
  Vec3 extent = Vec3::One();
  Color color = Color::White();
  Color emission = Color::Black();
  Pattern pattern = Pattern::None;
  float patternScale = 1;
  /// Outline around this mesh; width in pixels of the 3D view, 0 for none.
  float outlineWidth = 0;
  Color outlineColor;
};

struct LightItem {
  Light::Type type = Light::Type::Point;
  Vec3 position;
  Vec3 direction{0, 0, 1};
  Color color = Color::White();
  float intensity = 1;
  float range = 10;
  float spotAngle = 60;  // full cone, degrees
};

struct BeamItem {
  Vec3 position;
  Quat rotation;  // the beam runs along the rotation's forward
  float length = 6;
  float angle = 40;  // full cone, degrees
  float intensity = 0.25f;
  Color color{1, 0.95f, 0.8f, 1};
};

struct RenderScene {
  CameraView camera;
  /// What blocks sight in the level, when the scene has a plan: hidden meshes are left out and
  /// lamps behind walls do not light a mesh.
  const content::OccluderGrid* occluders = nullptr;
  Environment environment;
  std::vector<DrawItem> draws;
  std::vector<LightItem> lights;
  std::vector<BeamItem> beams;
};

}  // namespace hb::client
