#pragma once
// A per-world service that takes part in the frame (physics, navigation, the network client).
// Systems are called in the order they were added.

namespace hb {

class World;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  /// Frame step 1: events received since the last frame.
  virtual void BeginFrame() {}
  /// Frame step 4, once per fixed step, after the behaviours' FixedUpdate.
  virtual void FixedStep(float /*dt*/) {}
  /// Frame step 9, after deferred destruction: outgoing messages.
  virtual void EndFrame() {}
  /// The old scene's objects are about to be destroyed.
  virtual void SceneUnloading() {}
  /// A newly built scene has been activated (its objects exist and are awake).
  virtual void SceneActivated() {}
};

}  // namespace hb
