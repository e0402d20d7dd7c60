/*
 * Builds scene objects in layers: Empty creates and places a named object, Shape adds a scaled
 * mesh and, if asked, a collider, and SpotLight and Lamp add a light. Glow and Patterned modify
 * the MeshRenderer that Shape adds and use it unchecked, so they must be given an object that has
 * one. RoomShell puts six solid boxes around a clear inner volume.
 */
#include "content/build/Blocks.h"

#include "content/build/Solid.h"

namespace hb::content {

GameObject* Empty(World& w, const std::string& name, const Place& at) {
  GameObject* g = w.CreateObject(name, at.parent);
  // Position and angles are relative to at.parent when there is one.
  g->transform().SetLocalPosition(at.position);
  g->transform().SetLocalEulerAngles(at.euler);
  return g;
}

GameObject* Shape(World& w, const std::string& name, Primitive p, const Place& at, Vec3 size, Color color, bool solid) {
  GameObject* g = Empty(w, name, at);
  g->transform().SetLocalScale(size);
  auto* mr = g->AddComponent<MeshRenderer>();
  mr->primitive = p;
  mr->color = color;
  // AddSolid works in unit dimensions, so the scale set above is what sizes the collider like the
  // mesh.
  if (solid) AddSolid(*g, p);
  return g;
}

GameObject* Glow(GameObject* shape, Color emission) {
  shape->GetComponent<MeshRenderer>()->emission = emission;
  return shape;
}

GameObject* Patterned(GameObject* shape, Pattern pattern, float scale) {
  auto* mr = shape->GetComponent<MeshRenderer>();
  mr->pattern = pattern;
  mr->patternScale = scale;
  return shape;
}

Light* SpotLight(World& w, const std::string& name, const Place& at, Color color, float intensity, float range,
                 float angle) {
  auto* light = Empty(w, name, at)->AddComponent<Light>();
  light->type = Light::Type::Spot;
  light->color = color;
  light->intensity = intensity;
  light->range = range;
  light->spotAngle = angle;
  return light;
}

GameObject* Lamp(World& w, const std::string& name, const Place& at, Color color, float intensity, float range) {
  GameObject* g = Empty(w, name, at);
  auto* light = g->AddComponent<Light>();
  light->color = color;
  light->intensity = intensity;
  light->range = range;
  // The bulb is a child at the lamp's origin, so it follows the lamp, and it has no collider to
  // bump into.
  Glow(Shape(w, name + " bulb", Primitive::Sphere, {.parent = &g->transform()}, {0.12f, 0.12f, 0.12f}, color, false),
       color);
  return g;
}

void RoomShell(World& w, const std::string& name, Vec3 c, Vec3 s, Color floor, Color walls, Color ceiling, float t) {
  // Slabs lie outside the inner volume: with c.y 0 and t 0.2 the floor's centre is at -0.1 and its
  // top at 0.
  Box(w, name + " floor", {{c.x, c.y - t * 0.5f, c.z}}, {s.x, t, s.z}, floor);
  Box(w, name + " ceiling", {{c.x, c.y + s.y + t * 0.5f, c.z}}, {s.x, t, s.z}, ceiling);
  float mid = c.y + s.y * 0.5f;
  // North and south walls run 2t longer to close the corners: a room 10 wide with t 0.2 gets walls
  // 10.4 long, and the east and west walls fit between them.
  Box(w, name + " wall north", {{c.x, mid, c.z + s.z * 0.5f + t * 0.5f}}, {s.x + 2 * t, s.y, t}, walls);
  Box(w, name + " wall south", {{c.x, mid, c.z - s.z * 0.5f - t * 0.5f}}, {s.x + 2 * t, s.y, t}, walls);
  Box(w, name + " wall east", {{c.x + s.x * 0.5f + t * 0.5f, mid, c.z}}, {t, s.y, s.z}, walls);
  Box(w, name + " wall west", {{c.x - s.x * 0.5f - t * 0.5f, mid, c.z}}, {t, s.y, s.z}, walls);
}

}  // namespace hb::content
