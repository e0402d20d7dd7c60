#pragma once
// Base of everything that sits on a GameObject. Behaviours add an enabled flag and the per-frame hooks.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentCalls.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Value.h"

namespace hb {

class GameObject;
class Transform;
class World;
class Collider;

/// Declares the type name a component is known by in named operations ("Class.Method") and logs.
#define HB_COMPONENT(Name)                                      \
 public:                                                        \
  static constexpr const char* kTypeName = #Name;               \
  const char* TypeName() const override { return kTypeName; }

class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual const char* TypeName() const { return "Component"; }

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  const std::string& name() const;
  const LifeToken& lifeToken() const { return token_; }
  bool destroyed() const { return !token_.Alive(); }

  /// True for a plain component; behaviours and colliders have a switch.
  virtual bool enabled() const { return true; }
  /// Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <typename T> T* GetComponent() const;

  // Hooks. Awake runs once when the object first becomes active; OnDestroy once at destruction.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(Collider&) {}
  virtual void OnPointerEnter() {}
  virtual void OnPointerExit() {}
  virtual void OnPointerDown() {}
  virtual void OnPointerUp() {}
  virtual void OnPointerClick() {}

  // Named operations: what buttons, animation events, the headless runner and tests call by
  // name. A class declares them once, with its RPCs (see ComponentCalls).
  /// Calls the named operation if this component's class declares one; returns whether it does.
  /// Given other argument types than declared, it logs what the operation takes and does not run.
  bool CallMethod(std::string_view name, const Args& args = {});
  bool HasMethod(std::string_view name) const;
  /// The class's declaration, or null when it declares nothing.
  const ComponentCalls* declaredCalls() const { return calls_; }

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class World;
  friend class Behaviour;
  GameObject* owner_ = nullptr;
  LifeToken token_;
  bool awoken_ = false;
  uint64_t order_ = 0;  // creation order inside the world
  const ComponentCalls* calls_ = nullptr;
  const std::type_info* instanceType_ = nullptr;  // set for a single-instance class
  InstanceRule instanceRule_ = InstanceRule::KeepFirst;
};

}  // namespace hb
