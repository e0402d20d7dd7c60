#pragma once
// Small levels for the navigation tests: a floor with walls, baked on demand.
#include <string>

#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"

namespace hb::test {

class NavWorldFixture {
 public:
  NavWorldFixture() : world({.echoLog = false}), scope(world) {}

  GameObject* Box(const std::string& name, Vec3 center, Vec3 size, const char* layer = nullptr) {
    GameObject* g = world.CreateObject(name);
    g->transform().SetPosition(center);
    g->AddComponent<BoxCollider>()->SetSize(size);
    if (layer) g->SetLayer(layer);
    return g;
  }
  /// A 20 x 20 floor, top at y = 0.
  GameObject* Floor() { return Box("floor", {0, -0.25f, 0}, {20, 0.5f, 20}); }
  /// A wall across the middle from x = -6 to 6: going from z < 0 to z > 0 means walking round it.
  GameObject* MiddleWall() { return Box("wall", {0, 1, 0}, {12, 2, 0.4f}); }
  Navigation& nav() { return world.navigation(); }
  void Frame() { world.Tick(world.time().fixedDeltaTime); }

  World world;
  World::Scope scope;
};

}  // namespace hb::test
