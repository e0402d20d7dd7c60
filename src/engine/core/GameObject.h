#pragma once
// A named object in the world: tag, layer, active flag, a Transform and its components.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace hb {

class World;

class GameObject {
 public:
  GameObject(World& world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  const LifeToken& lifeToken() const { return token_; }
  bool destroyed() const { return !token_.Alive(); }
  uint64_t id() const { return id_; }

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int layer);
  /// Sets the layer by its name in the world's layer table.
  void SetLayer(const std::string& layerName);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  /// Kept when the world loads another scene.
  bool persistent() const { return persistent_; }

  template <typename T, typename... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    if constexpr (std::is_base_of_v<Behaviour, T>) static_cast<Behaviour*>(raw)->hooks_ = Behaviour::HooksOf<T>();
    static_cast<Component*>(raw)->calls_ = CallsOf<T>();
    if constexpr (requires { T::kInstanceRule; }) {
      static_cast<Component*>(raw)->instanceType_ = &typeid(T);
      static_cast<Component*>(raw)->instanceRule_ = T::kInstanceRule;
    }
    Attach(std::move(c));
    return raw;
  }
  template <typename T>
  T* GetComponent() const {
    // Look-ups repeat every frame; the answer per type is remembered until the components change.
    const void* key = &typeid(T);
    for (const auto& [type, found] : lookups_)
      if (type == key) return static_cast<T*>(found);
    T* result = nullptr;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) {
        result = t;
        break;
      }
    lookups_.emplace_back(key, result);
    return result;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
    return out;
  }
  /// This object first, then its descendants depth-first; inactive ones only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) {
    T* found = nullptr;
    VisitHierarchy(includeInactive, [&](GameObject& g) {
      if (!found) found = g.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    VisitHierarchy(includeInactive, [&](GameObject& g) {
      for (T* t : g.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  template <typename T>
  T* GetComponentInParent() {
    for (Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().template GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// Changes whenever a component is added or destroyed, for views of the components to renew.
  uint64_t componentsVersion() const { return componentsVersion_; }

  /// Calls the named method on every component of this object that has one (animation events).
  bool SendMessage(std::string_view method, const Args& args = {});

  /// Depth-first over this object and its descendants; the visitor returns false to stop.
  template <typename F>
  bool VisitHierarchy(bool includeInactive, F&& visit) {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!visit(*this)) return false;
    for (Transform* child : transform_.children())
      if (!child->gameObject().VisitHierarchy(includeInactive, visit)) return false;
    return true;
  }

 private:
  friend class World;
  friend class Transform;
  void Attach(std::unique_ptr<Component> c);
  void RefreshActiveInHierarchy(bool parentActive);
  void ComponentsChanged() {
    lookups_.clear();
    ++componentsVersion_;
  }

  World& world_;
  Transform transform_;
  LifeToken token_;
  uint64_t id_ = 0;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  bool destroyQueued_ = false;
  std::vector<std::unique_ptr<Component>> components_;
  // GetComponent's remembered answers: type, component found (or null). Cleared whenever a
  // component is added or destroyed.
  mutable std::vector<std::pair<const void*, void*>> lookups_;
  uint64_t componentsVersion_ = 1;
};

template <typename T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace hb
