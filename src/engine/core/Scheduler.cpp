#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace hb {

namespace {
// Accumulated frame times drift; a wait counts as over within this margin.
constexpr float kTimeEpsilon = 1e-4f;
}  // namespace

// Resumes what is due in one routine's tree: children before the parent that waits for them, so a
// parent goes on in the frame its child returns.
void Scheduler::Advance(RoutineEntry& e, Frame& f, long frame, float now) {
  if (f.wait == Frame::WaitKind::AllChildren || f.wait == Frame::WaitKind::AnyChild) {
    for (size_t i = 0; i < f.children.size(); ++i) {
      Frame& child = *f.children[i];
      if (!child.done()) Advance(e, child, frame, now);
      if (e.ended()) return;  // a child deactivated or stopped its own routine
      if (f.wait == Frame::WaitKind::AnyChild && child.done()) break;
    }
    if (!f.ChildrenDone()) return;
  } else if (!Due(f, frame, now)) {
    return;
  }
  Resume(f, frame, now);
}

void Scheduler::Resume(Frame& f, long frame, float now) {
  f.wait = Frame::WaitKind::None;
  f.until = nullptr;
  f.children.clear();
  f.Resume();
  Stamp(f, frame, now);
}

// Notes when each wait that began during a resume began, and when a timed one is over.
void Scheduler::Stamp(Frame& f, long frame, float now) {
  if (f.done()) return;
  if (!f.stamped) {
    f.stamped = true;
    f.suspendedFrame = frame;
    f.resumeAt = f.wait == Frame::WaitKind::Seconds ? now + f.seconds : now;
  }
  for (Frame* child : f.children) Stamp(*child, frame, now);
}

bool Scheduler::Due(const Frame& f, long frame, float now) {
  if (frame <= f.suspendedFrame) return false;
  switch (f.wait) {
    case Frame::WaitKind::Seconds: return now + kTimeEpsilon >= f.resumeAt;
    case Frame::WaitKind::Until: return f.until && f.until();
    default: return true;
  }
}

RoutineId Scheduler::Start(Component& owner, Routine routine, long frame, float now) {
  if (!routine.valid()) return 0;
  auto e = std::make_unique<RoutineEntry>(
      RoutineEntry{++nextId_, &owner, owner.lifeToken().Watch(), std::move(routine)});
  RoutineEntry& ref = *e;
  added_.push_back(std::move(e));
  Resume(ref.routine.base(), frame, now);  // runs at once up to its first wait
  if (ref.routine.done()) ref.stopped = true;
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
      if (e->id == id) return !e->ended();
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
    if (e.ended()) continue;
    Advance(e, e.routine.base(), frame, now);
    if (e.routine.done()) e.stopped = true;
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
  auto deadRoutine = [](const std::unique_ptr<RoutineEntry>& e) { return e->ended(); };
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), deadRoutine), routines_.end());
  auto deadInvoke = [](const std::unique_ptr<InvokeEntry>& e) { return e->cancelled || e->alive.expired(); };
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), deadInvoke), invokes_.end());
}

}  // namespace hb
