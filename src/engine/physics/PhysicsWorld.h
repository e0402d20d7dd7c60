#pragma once
// The world's physics: colliders, queries, trigger volumes, character capsules and rigid bodies.
// (Being built: this is the contract the World calls.)

namespace hb {

class World;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  /// One fixed step: simulate bodies, then deliver trigger enter/stay/exit.
  void Step(float dt);
  /// The scene's objects are about to be destroyed.
  void SceneUnloading();
  /// A newly built scene is active.
  void SceneActivated();

 private:
  World& world_;
};

}  // namespace hb
