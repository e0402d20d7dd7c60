#pragma once
// Small scenes for the physics tests: a world, boxes, and a frame step of exactly one physics step.
#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace hb::test {

class PhysicsWorldFixture {
 public:
  PhysicsWorldFixture() : world({.echoLog = false}), scope(world) {}

  GameObject* Box(const std::string& name, Vec3 position, Vec3 size, Vec3 eulerDeg = {}) {
    GameObject* g = world.CreateObject(name);
    g->transform().SetPosition(position);
    g->transform().SetEulerAngles(eulerDeg);
    g->AddComponent<BoxCollider>()->SetSize(size);
    return g;
  }
  /// A 40 x 1 x 40 floor whose top is at y = 0.
  GameObject* Floor() {
    GameObject* g = Box("floor", {0, -0.5f, 0}, {40, 1, 40});
    g->GetComponent<BoxCollider>()->SetStatic(true);
    return g;
  }
  /// One frame that runs exactly one fixed physics step.
  void Frame() { world.Tick(world.time().fixedDeltaTime); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  PhysicsWorld& physics() { return world.physics(); }

  World world;
  World::Scope scope;
};

}  // namespace hb::test
