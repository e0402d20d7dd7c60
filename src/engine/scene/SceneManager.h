#pragma once
// Scenes registered by index and by name, each built by a function; loading is asynchronous with a
// progress from 0 to 1 that takes at least one frame, and each load builds the scene afresh.
#include <functional>
#include <memory>
#include <string>
#include <deque>
#include <vector>

#include "engine/math/Vec.h"

namespace hb {

class World;

/// Fog and ambient light of a scene, read by the renderer.
struct RenderSettings {
  Vec3 ambientLight{0.2f, 0.2f, 0.22f};
  bool fog = false;
  Vec3 fogColor{0.05f, 0.05f, 0.06f};
  float fogDensity = 0.05f;
  Vec3 skyColor{0.02f, 0.02f, 0.03f};
};

struct SceneInfo {
  int index = -1;
  std::string name;
  std::function<void(World&)> build;
};

/// The state of one asynchronous load, shared with whoever started it.
struct LoadOperation {
  int sceneIndex = -1;
  std::string sceneName;
  float progress = 0;
  bool isDone = false;
};

class SceneManager {
 public:
  explicit SceneManager(World& world) : world_(world) {}

  void Register(int index, std::string name, std::function<void(World&)> build);
  const SceneInfo* Find(int index) const;
  const SceneInfo* Find(const std::string& name) const;
  int sceneCount() const { return static_cast<int>(scenes_.size()); }

  /// Starts loading; the scene is activated in a later frame. Returns null for an unknown scene.
  std::shared_ptr<LoadOperation> LoadAsync(int index);
  std::shared_ptr<LoadOperation> LoadAsync(const std::string& name);
  /// Same as LoadAsync; kept for callers that do not watch the progress.
  void Load(int index) { LoadAsync(index); }
  void Load(const std::string& name) { LoadAsync(name); }

  bool isLoading() const { return pending_ != nullptr; }
  const LoadOperation* pending() const { return pending_.get(); }
  int activeIndex() const { return active_ ? active_->index : -1; }
  const std::string& activeName() const;
  /// Increases every time a scene is activated; lets callers tell scenes apart.
  uint64_t generation() const { return generation_; }
  RenderSettings& renderSettings() { return render_; }

  /// Minimum seconds a load takes (0: one frame). Lets the loading panel be seen.
  float minimumLoadSeconds = 0;

  /// Frame step 2: advances a pending load and activates the scene when it is complete.
  void Advance(float dt);
  /// Observers told about every scene start and activation (the runner traces them).
  std::function<void(const LoadOperation&)> onLoadStarted;
  std::function<void(const SceneInfo&)> onActivated;

 private:
  std::shared_ptr<LoadOperation> Begin(const SceneInfo& info);
  void Activate(const SceneInfo& info);

  World& world_;
  std::deque<SceneInfo> scenes_;
  const SceneInfo* active_ = nullptr;
  std::shared_ptr<LoadOperation> pending_;
  float pendingElapsed_ = 0;
  int pendingFrames_ = 0;
  uint64_t generation_ = 0;
  RenderSettings render_;
};

}  // namespace hb
