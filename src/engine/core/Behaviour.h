#pragma once
// A component with an enabled switch, per-frame hooks, routines and scheduled calls.
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace hb {

class Behaviour : public Component {
 public:
  bool enabled() const override { return enabled_; }
  /// Switching runs OnEnable/OnDisable when the object is active.
  void SetEnabled(bool on);

  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}

  /// Runs the routine at once up to its first wait, then once per frame in the routine pass. On an
  /// inactive object it is refused (logged, id 0) and never runs.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRunning(RoutineId id) const;

  /// Calls fn after `delay` seconds (and every `repeatRate` seconds if positive) until cancelled
  /// or the object is destroyed.
  void Invoke(std::string name, float delay, std::function<void()> fn);
  void InvokeRepeating(std::string name, float delay, float repeatRate, std::function<void()> fn);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

  bool started() const { return started_; }

  /// Which per-frame hooks a class overrides, so the world calls only those that do something.
  enum Hook : uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4, kAllHooks = 7 };
  template <typename T>
  static constexpr uint8_t HooksOf() {
    uint8_t m = 0;
    if (!std::is_same_v<decltype(&T::Update), decltype(&Behaviour::Update)>) m |= kUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Behaviour::LateUpdate)>) m |= kLateUpdate;
    if (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Behaviour::FixedUpdate)>) m |= kFixedUpdate;
    return m;
  }
  uint8_t hooks() const { return hooks_; }

 protected:
  Behaviour() = default;

 private:
  friend class World;
  friend class GameObject;
  uint8_t hooks_ = kAllHooks;
  bool enabled_ = true;
  bool started_ = false;
  bool startQueued_ = false;
};

}  // namespace hb
