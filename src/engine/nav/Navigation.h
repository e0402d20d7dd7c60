#pragma once
// The world's navigation mesh, baked from the scene's walkable static geometry when a scene loads.
// (Being built: this is the contract the World calls.)

namespace hb {

class World;

class Navigation {
 public:
  explicit Navigation(World& world);
  ~Navigation();
  /// A newly built scene is active: bake its navigation mesh.
  void SceneActivated();
  void SceneUnloading();

 private:
  World& world_;
};

}  // namespace hb
