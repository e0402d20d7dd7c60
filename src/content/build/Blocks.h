#pragma once
// Small declarative helpers that scene builders use to place geometry, lights and markers, so a
// whole scene reads top to bottom with each object's designer values where it is placed.
#include <string>

#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/render/Render.h"

namespace hb::content {

struct Place {
  Vec3 position;
  Vec3 euler;  // degrees
  Transform* parent = nullptr;
};

/// An empty object at a place.
GameObject* Empty(World& w, const std::string& name, const Place& at = {});
/// A visible primitive of `size` (world units) with a colour; `solid` adds a matching collider.
GameObject* Shape(World& w, const std::string& name, Primitive p, const Place& at, Vec3 size, Color color,
                  bool solid = true);
inline GameObject* Box(World& w, const std::string& name, const Place& at, Vec3 size, Color color, bool solid = true) {
  return Shape(w, name, Primitive::Box, at, size, color, solid);
}
/// Makes a placed shape glow with its own light (screens, signs, bulbs); returns it.
GameObject* Glow(GameObject* shape, Color emission);
/// Gives a placed shape a surface pattern, repeated `scale` times across it; returns it.
GameObject* Patterned(GameObject* shape, Pattern pattern, float scale = 1);
/// A spot light at a place, shining along the place's forward (aim it with LookAt).
Light* SpotLight(World& w, const std::string& name, const Place& at, Color color, float intensity, float range,
                 float angle);
/// A point light with a small glowing bulb.
GameObject* Lamp(World& w, const std::string& name, const Place& at, Color color, float intensity, float range);
/// A room shell: floor, ceiling and four walls of `size` centred at `center` (floor at center.y).
void RoomShell(World& w, const std::string& name, Vec3 center, Vec3 size, Color floor, Color walls, Color ceiling,
               float wallThickness = 0.2f);

}  // namespace hb::content
