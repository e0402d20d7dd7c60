/*
 * Keeps the list of scenes and switches the world between them. LoadAsync only records a request;
 * Advance, called once per frame, counts time and frames and then lets Activate tear down the old
 * scene and build the new one. A request for an unknown scene is logged and leaves a load in
 * progress alone.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/World.h"

namespace hb {

void SceneManager::Register(int index, std::string name, std::function<void(World&)> build) {
  // Adding to the end of a deque does not move its elements, so active_ stays valid. With
  // duplicates, Find returns the earliest.
  scenes_.push_back({index, std::move(name), std::move(build)});
}

const SceneInfo* SceneManager::Find(int index) const {
  for (auto& s : scenes_)
    if (s.index == index) return &s;
  return nullptr;
}

const SceneInfo* SceneManager::Find(const std::string& name) const {
  for (auto& s : scenes_)
    if (s.name == name) return &s;
  return nullptr;
}

const std::string& SceneManager::activeName() const {
  static const std::string kNone;
  return active_ ? active_->name : kNone;
}

std::shared_ptr<LoadOperation> SceneManager::LoadAsync(int index) {
  const SceneInfo* info = Find(index);
  if (!info) {
    world_.log().Error("Scene with index " + std::to_string(index) + " is not registered");
    return nullptr;
  }
  return Begin(*info);
}

std::shared_ptr<LoadOperation> SceneManager::LoadAsync(const std::string& name) {
  const SceneInfo* info = Find(name);
  if (!info) {
    world_.log().Error("Scene " + name + " is not registered");
    return nullptr;
  }
  return Begin(*info);
}

std::shared_ptr<LoadOperation> SceneManager::Begin(const SceneInfo& info) {
  // A newer request replaces one still loading; the old operation never completes.
  pending_ = std::make_shared<LoadOperation>();
  pending_->sceneIndex = info.index;
  pending_->sceneName = info.name;
  pendingElapsed_ = 0;
  pendingFrames_ = 0;
  if (onLoadStarted) onLoadStarted(*pending_);
  return pending_;
}

void SceneManager::Advance(float dt) {
  if (!pending_) return;
  ++pendingFrames_;
  pendingElapsed_ += dt;
  if (pendingFrames_ < 2 || pendingElapsed_ < minimumLoadSeconds) {
    // Loading: the progress grows towards 0.9 and reaches 1 only on activation.
    float share = minimumLoadSeconds > 0 ? pendingElapsed_ / minimumLoadSeconds : 0.5f;
    pending_->progress = std::min(0.9f, 0.9f * share);
    return;
  }
  auto op = pending_;
  const SceneInfo* info = Find(op->sceneIndex);
  // Scenes may share an index, so the name settles which one was asked for.
  if (!info || info->name != op->sceneName) info = Find(op->sceneName);
  // Cleared before activation, because the build function or onActivated may request another load,
  // which must survive.
  pending_.reset();
  Activate(*info);
  op->progress = 1.0f;
  op->isDone = true;
}

void SceneManager::Activate(const SceneInfo& info) {
  world_.DestroyScene();
  // Reset before the build, so the new scene starts from default fog and light and can set its
  // own.
  render_ = RenderSettings{};
  active_ = &info;
  ++generation_;
  {
    World::BuildBatch batch(world_);
    if (info.build) info.build(world_);
  }
  world_.NotifySceneActivated();
  if (onActivated) onActivated(info);
}

}  // namespace hb
