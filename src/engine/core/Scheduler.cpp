#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace hb {

namespace {
// Accumulated frame times drift; a wait counts as over within this margin.
constexpr float kTimeEpsilon = 1e-4f;
}  // namespace

void Scheduler::Step(RoutineEntry& e, long frame, float now) {
  auto h = e.routine.handle();
  auto& p = h.promise();
  p.wait = Routine::promise_type::WaitKind::None;
  p.until = nullptr;
  h.resume();
  if (h.done()) {
    e.stopped = true;
    return;
  }
  e.suspendedFrame = frame;
  e.resumeAt = p.wait == Routine::promise_type::WaitKind::Seconds ? now + p.seconds : now;
}

bool Scheduler::Ready(const RoutineEntry& e, long frame, float now) {
  if (e.stopped || e.alive.expired() || frame <= e.suspendedFrame) return false;
  const auto& p = e.routine.handle().promise();
  switch (p.wait) {
    case Routine::promise_type::WaitKind::Seconds: return now + kTimeEpsilon >= e.resumeAt;
    case Routine::promise_type::WaitKind::Until: return p.until && p.until();
    default: return true;
  }
}

RoutineId Scheduler::Start(Component& owner, Routine routine, long frame, float now) {
  if (!routine.valid()) return 0;
  auto e = std::make_unique<RoutineEntry>(
      RoutineEntry{++nextId_, &owner, owner.lifeToken().Watch(), std::move(routine), frame, now});
  RoutineEntry& ref = *e;
  added_.push_back(std::move(e));
  Step(ref, frame, now);  // runs at once up to its first wait
  return ref.id;
}

Scheduler::RoutineEntry* Scheduler::FindRoutine(RoutineId id) {
  for (auto* list : {&routines_, &added_})
    for (auto& e : *list)
      if (e->id == id) return e.get();
  return nullptr;
}

void Scheduler::Stop(RoutineId id) {
  if (auto* e = FindRoutine(id)) e->stopped = true;
}

void Scheduler::StopAll(const Component& owner) {
  for (auto* list : {&routines_, &added_})
    for (auto& e : *list)
      if (e->owner == &owner) e->stopped = true;
}

bool Scheduler::IsRunning(RoutineId id) const {
  for (auto* list : {&routines_, &added_})
    for (auto& e : *list)
      if (e->id == id) return !e->stopped && !e->alive.expired();
  return false;
}

void Scheduler::RunRoutines(long frame, float now) {
  // Routines started before this pass take part; ones started during it join the next.
  for (auto& e : added_) routines_.push_back(std::move(e));
  added_.clear();
  inPass_ = true;
  size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry& e = *routines_[i];
    if (Ready(e, frame, now)) Step(e, frame, now);
  }
  inPass_ = false;
  Sweep();
}

void Scheduler::Invoke(Component& owner, std::string name, float due, float repeatRate, std::function<void()> fn,
                       long frame) {
  invokes_.push_back(std::make_unique<InvokeEntry>(InvokeEntry{
      ++nextSeq_, &owner, owner.lifeToken().Watch(), std::move(name), due, repeatRate, std::move(fn), frame}));
}

void Scheduler::CancelInvoke(const Component& owner, const std::string* name) {
  for (auto& e : invokes_)
    if (e->owner == &owner && (!name || e->name == *name)) e->cancelled = true;
}

bool Scheduler::IsInvoking(const Component& owner, const std::string& name) const {
  for (auto& e : invokes_)
    if (e->owner == &owner && e->name == name && !e->cancelled && !e->alive.expired()) return true;
  return false;
}

void Scheduler::RunInvokes(long frame, float now) {
  std::vector<InvokeEntry*> due;
  for (auto& e : invokes_)
    if (!e->cancelled && !e->alive.expired() && e->addedFrame < frame && e->due <= now + kTimeEpsilon)
      due.push_back(e.get());
  std::stable_sort(due.begin(), due.end(), [](const InvokeEntry* a, const InvokeEntry* b) {
    return a->due != b->due ? a->due < b->due : a->seq < b->seq;
  });
  for (InvokeEntry* e : due) {
    if (e->cancelled || e->alive.expired()) continue;  // an earlier call may have cancelled it
    if (e->repeatRate > 0) e->due += e->repeatRate;
    else e->cancelled = true;
    auto fn = e->fn;  // the call may cancel (and so release) its own entry
    fn();
  }
  Sweep();
}

void Scheduler::Sweep() {
  if (inPass_) return;
  auto deadRoutine = [](const std::unique_ptr<RoutineEntry>& e) { return e->stopped || e->alive.expired(); };
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), deadRoutine), routines_.end());
  auto deadInvoke = [](const std::unique_ptr<InvokeEntry>& e) { return e->cancelled || e->alive.expired(); };
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), deadInvoke), invokes_.end());
}

}  // namespace hb
