#pragma once
// What the renderer draws, as plain data components that content puts on objects.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"

namespace hb {

enum class Primitive { Box, Sphere, Capsule, Cylinder, Quad };
enum class Pattern { None, Stripes, Checker, Planks, Tiles, Noise, Bricks };

/// A primitive mesh with a flat colour, emission and a pattern. Every primitive fits the unit cube
/// centred on its object and is scaled by the object: box 1 x 1 x 1; sphere of diameter 1; capsule
/// and cylinder 1 tall along Y with diameter 1; quad 1 x 1 in the XY plane, its face towards -Z.
class MeshRenderer : public Behaviour {
  HB_COMPONENT(MeshRenderer)
 public:
  Primitive primitive = Primitive::Box;
  Color color = Color::White();
  Color emission = Color::Black();
  Pattern pattern = Pattern::None;
  float patternScale = 1;
  /// Local offset and size of the mesh inside its object (so a collider and a mesh can share it).
  Vec3 center;
  Vec3 size = Vec3::One();
  bool castShadows = true;
};

class Light : public Behaviour {
  HB_COMPONENT(Light)
 public:
  enum class Type { Point, Spot, Directional };
  Type type = Type::Point;
  Color color = Color::White();
  float intensity = 1;
  float range = 10;
  /// Full cone angle in degrees, for spot lights (they shine along the object's forward).
  float spotAngle = 60;
};

class Camera : public Behaviour {
  HB_COMPONENT(Camera)
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.05f;
  float farClip = 200;
  /// The enabled camera with the highest depth renders the world.
  int depth = 0;
  Color background = Color::Black();
};

/// Draws an outline around the object's meshes (and its children's) while enabled.
class Outline : public Behaviour {
  HB_COMPONENT(Outline)
 public:
  Color color{1, 0.85f, 0.4f, 1};
  float width = 3;
};

/// A visible soft cone of light along the object's forward (the flashlight's beam).
class LightBeam : public Behaviour {
  HB_COMPONENT(LightBeam)
 public:
  float length = 6;
  float angle = 40;  // full cone angle, degrees
  float intensity = 0.25f;
  Color color{1, 0.95f, 0.8f, 1};
};

}  // namespace hb
