#include "engine/physics/PhysicsWorld.h"

namespace hb {

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float) {}
void PhysicsWorld::SceneUnloading() {}
void PhysicsWorld::SceneActivated() {}

}  // namespace hb
