#pragma once
// One peer's whole runtime: objects, scenes, time, input, settings, random source, singletons,
// log, and the systems (physics, navigation, network) that take part in its frame.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/settings/Settings.h"

namespace hb {

class Scheduler;
class PhysicsWorld;
class Navigation;
class AudioEvents;
class Animator;
class UiSystem;

struct WorldOptions {
  std::string name = "world";
  uint64_t seed = 1;
  /// Settings file; empty keeps the settings in memory only.
  std::string settingsPath;
  /// Log lines also go to stderr.
  bool echoLog = true;
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world being ticked (or dispatched to) on this thread; null outside.
  static World* Current();
  /// Makes a world current for a scope (tests, set-up code that runs outside Tick).
  class Scope {
   public:
    explicit Scope(World& w);
    ~Scope();
   private:
    World* previous_;
  };

  /// One frame, in this order: 1 systems' BeginFrame (network events), 2 scene loading,
  /// 3 Start, 4 fixed steps (FixedUpdate, then systems' FixedStep), 5 Update, 6 routines then
  /// scheduled calls, 7 animation, 8 LateUpdate, 9 deferred destruction, then systems' EndFrame.
  void Tick(float dt);

  const std::string& name() const { return options_.name; }
  Time& time() { return time_; }
  Input& input() { return input_; }
  Settings& settings() { return settings_; }
  Random& random() { return random_; }
  /// The seed the world's random source started from (for streams of their own derived from it).
  uint64_t seed() const { return options_.seed; }
  Log& log() { return log_; }
  SceneManager& scenes() { return scenes_; }
  Layers& layers() { return layers_; }
  Scheduler& scheduler() { return *scheduler_; }
  PhysicsWorld& physics();
  Navigation& navigation();
  AudioEvents& audio() { return *audio_; }
  UiSystem& ui() { return *ui_; }

  // Objects.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  /// Destroys at the end of the frame (or after `delay` seconds), with all children.
  void Destroy(GameObject* obj, float delay = 0);
  void Destroy(Component* c);
  void DontDestroyOnLoad(GameObject* obj);
  /// Every live object in creation order.
  const std::vector<GameObject*>& objects() const { return order_; }
  /// Grows whenever objects are destroyed: objects kept from a time it had the same count are
  /// all still alive.
  uint64_t destroyedObjects() const { return destroyedObjects_; }
  /// First active object with that name, in creation order.
  GameObject* Find(const std::string& name) const;
  /// Any object (active or not) with that name.
  GameObject* FindIncludingInactive(const std::string& name) const;
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  GameObject* FindWithTag(const std::string& tag) const;
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (GameObject* g : order_)
      if (!g->destroyed() && (includeInactive || g->activeInHierarchy()))
        for (T* c : g->GetComponents<T>()) out.push_back(c);
    return out;
  }
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (GameObject* g : order_)
      if (!g->destroyed() && (includeInactive || g->activeInHierarchy()))
        if (T* c = g->GetComponent<T>()) return c;
    return nullptr;
  }

  // Templates: named builders of object trees, used by Instantiate and the networked spawn.
  using TemplateBuilder = std::function<GameObject*(World&)>;
  void RegisterTemplate(const std::string& name, TemplateBuilder build);
  bool HasTemplate(const std::string& name) const { return templates_.count(name) != 0; }
  /// Builds the template, places its root and wakes it; null (and a log line) when unknown.
  GameObject* Instantiate(const std::string& templateName, Vec3 position, const Quat& rotation);

  /// Groups object creation so Awake/OnEnable run once the whole tree is built.
  class BuildBatch {
   public:
    explicit BuildBatch(World& w);
    ~BuildBatch();
   private:
    World& world_;
  };

  // Single-instance components (see SingleInstance): `Instance` of a class reads the current
  // world's registry, which the world keeps as such components wake and are destroyed.
  Component* FindInstance(const std::type_info& type) const;
  template <typename T>
  T* GetInstance() const { return static_cast<T*>(FindInstance(typeid(T))); }

  /// A per-world shared instance of a plain type (settings assets such as input records),
  /// created on first use and kept for the world's life.
  template <typename T>
  T& Asset() {
    auto& slot = assets_[typeid(T)];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  /// Calls "Class.Method" on the first live component of that class that has the method.
  bool CallOperation(const std::string& classDotMethod, const Args& args = {});
  /// Every component of that class (creation order) that has the method.
  std::vector<Component*> FindOperationTargets(const std::string& classDotMethod, bool includeInactive = false) const;

  // Systems.
  template <typename T>
  T* AddSystem(std::unique_ptr<T> s) {
    T* raw = s.get();
    systems_.push_back(std::move(s));
    systemLookups_.clear();
    return raw;
  }
  template <typename T>
  T* GetSystem() const {
    // Asked for by components every frame; the answer per type is kept until a system is added.
    const void* key = &typeid(T);
    for (const auto& [type, found] : systemLookups_)
      if (type == key) return static_cast<T*>(found);
    T* result = nullptr;
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) {
        result = t;
        break;
      }
    systemLookups_.emplace_back(key, result);
    return result;
  }

  // Used by the scene manager and the object model.
  void DestroyScene();
  void NotifySceneActivated();
  void NotifyEnabled(Behaviour& b);
  void RunAwake(GameObject& obj);
  void OnActivated(GameObject& obj);
  void OnDeactivated(GameObject& obj);
  void RegisterAnimator(Animator* a);
  bool building() const { return buildDepth_ > 0; }
  uint64_t NextOrder() { return ++orderCounter_; }

 private:
  friend class GameObject;
  void RegisterObject(GameObject* obj);
  void RegisterComponent(Component& c);
  void QueueAwake(GameObject& g);
  void WakeAndEnable(GameObject& obj, bool alsoAwoken);
  void ClaimInstance(Component& c);
  void ReleaseInstance(Component& c);
  void RunStarts();
  void FixedSteps();
  void RunUpdates(bool late);
  void RunAnimation(float dt);
  void ProcessDestroys();
  void DestroyNow(GameObject* obj);
  void FlushPendingAwakes();

  WorldOptions options_;
  Time time_;
  Input input_;
  Settings settings_;
  Random random_;
  Log log_;
  Layers layers_;
  SceneManager scenes_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<AudioEvents> audio_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<Navigation> navigation_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  mutable std::vector<std::pair<const void*, void*>> systemLookups_;  // GetSystem's answers by type
  UiSystem* ui_ = nullptr;

  std::vector<std::unique_ptr<GameObject>> owned_;
  std::vector<GameObject*> order_;
  // Behaviours by the per-frame hooks they override, each in creation order.
  std::vector<Behaviour*> updaters_, lateUpdaters_, fixedUpdaters_;
  std::vector<Behaviour*> startQueue_;
  std::vector<Ref<Animator>> animators_;
  std::vector<GameObject*> pendingAwake_;
  std::unordered_set<const GameObject*> pendingAwakeSet_;  // the same objects, for a quick "already queued?"
  struct DelayedDestroy { Ref<GameObject> target; float at; };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<Ref<Component>> componentDestroys_;
  std::unordered_map<std::string, TemplateBuilder> templates_;
  std::unordered_map<std::type_index, Ref<Component>> singletons_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> assets_;
  int buildDepth_ = 0;
  uint64_t orderCounter_ = 0;
  uint64_t nextObjectId_ = 0;
  uint64_t destroyedObjects_ = 0;
  bool destroysPending_ = false;
};

}  // namespace hb
