#pragma once
// Runs the world's routines and scheduled calls. Entries are never removed while a pass walks
// them: stopping marks an entry, and finished or stopped entries are swept after the pass.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace hb {

class Component;

class Scheduler {
 public:
  RoutineId Start(Component& owner, Routine routine, long frame, float now);
  void Stop(RoutineId id);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineId id) const;
  size_t routineCount() const { return routines_.size() + added_.size(); }

  void Invoke(Component& owner, std::string name, float due, float repeatRate, std::function<void()> fn, long frame);
  void CancelInvoke(const Component& owner, const std::string* name);
  bool IsInvoking(const Component& owner, const std::string& name) const;

  /// Frame step 6a: resumes every routine whose wait is over.
  void RunRoutines(long frame, float now);
  /// Frame step 6b: runs the scheduled calls that are due, earliest first.
  void RunInvokes(long frame, float now);
  /// Drops entries whose owner is gone (after destruction).
  void Sweep();

 private:
  struct RoutineEntry {
    RoutineId id;
    const Component* owner;
    std::weak_ptr<char> alive;
    Routine routine;
    bool stopped = false;
    bool ended() const { return stopped || alive.expired(); }
  };
  struct InvokeEntry {
    uint64_t seq;
    const Component* owner;
    std::weak_ptr<char> alive;
    std::string name;
    float due, repeatRate;
    std::function<void()> fn;
    long addedFrame;
    bool cancelled = false;
  };
  using Frame = routine_detail::PromiseBase;
  static void Advance(RoutineEntry& e, Frame& f, long frame, float now);
  static void Resume(Frame& f, long frame, float now);
  static void Stamp(Frame& f, long frame, float now);
  static bool Due(const Frame& f, long frame, float now);
  RoutineEntry* FindRoutine(RoutineId id);

  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<std::unique_ptr<RoutineEntry>> added_;
  std::vector<std::unique_ptr<InvokeEntry>> invokes_;
  RoutineId nextId_ = 0;
  uint64_t nextSeq_ = 0;
  bool inPass_ = false;
};

}  // namespace hb
