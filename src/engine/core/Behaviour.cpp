/*
 * Runs the enable switch of a behaviour and passes its routines and timed calls to the world's
 * scheduler, with this behaviour as their owner. SetEnabled runs the hooks itself, while
 * everything timed depends on the world's clock and frame count.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/World.h"

namespace hb {

void Behaviour::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The new flag is already stored, so on an inactive or not yet awoken object only the flag
  // changes and no hook runs.
  if (destroyed() || !gameObject().activeInHierarchy() || !awoken_) return;
  if (on) {
    OnEnable();
    world().NotifyEnabled(*this);
  } else {
    OnDisable();
  }
}

RoutineId Behaviour::StartRoutine(Routine routine) {
  World& w = world();
  if (!gameObject().activeInHierarchy()) {
    // An inactive object runs nothing; a routine started now would outlive the deactivation that
    // ended the others.
    w.log().Warn("Routine on " + gameObject().name() + " not started: the object is inactive");
    return 0;
  }
  World::Scope scope(w);
  return w.scheduler().Start(*this, std::move(routine), w.time().frameCount, w.time().time);
}

void Behaviour::StopRoutine(RoutineId id) { world().scheduler().Stop(id); }
void Behaviour::StopAllRoutines() { world().scheduler().StopAll(*this); }
bool Behaviour::IsRunning(RoutineId id) const { return world().scheduler().IsRunning(id); }

void Behaviour::Invoke(std::string name, float delay, std::function<void()> fn) {
  InvokeRepeating(std::move(name), delay, 0, std::move(fn));
}

void Behaviour::InvokeRepeating(std::string name, float delay, float repeatRate, std::function<void()> fn) {
  World& w = world();
  // The scheduler is given a due time, not a delay: at world time 12 a delay of 3 is passed as 15.
  // Unlike StartRoutine, this does not check that the object is active.
  w.scheduler().Invoke(*this, std::move(name), w.time().time + delay, repeatRate, std::move(fn), w.time().frameCount);
}

void Behaviour::CancelInvoke(const std::string& name) { world().scheduler().CancelInvoke(*this, &name); }
void Behaviour::CancelInvoke() { world().scheduler().CancelInvoke(*this, nullptr); }
bool Behaviour::IsInvoking(const std::string& name) const { return world().scheduler().IsInvoking(*this, name); }

}  // namespace hb
