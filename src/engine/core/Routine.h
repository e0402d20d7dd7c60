#pragma once
// Timed sequences as C++20 coroutines. A routine is a member function (or a free function taking
// its inputs by value) returning Routine (or RoutineOf<T> when it produces a value); it suspends
// with `co_await Wait(s)`, `co_await NextFrame()` or `co_await WaitUntil{...}`.
//
// Routines compose: `T v = co_await Child();` runs the child at once up to its first wait and
// resumes the parent, in the same frame, when the child has returned. `co_await WhenAll(a, b)`
// and `co_await WhenAny(a, b)` wait for several children (WhenAny gives the index of the first to
// finish and stops the others). Children live in their parent's frame, so stopping or destroying
// the parent stops them too. Starting a routine runs it at once up to its first wait; its frame is
// owned by the scheduler entry of its behaviour and destroyed when it ends, is stopped, or its
// object is deactivated or destroyed.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace hb {

namespace routine_detail {

/// What every routine frame shares, whatever it returns: what it waits for, and since when.
struct PromiseBase {
  enum class WaitKind : uint8_t { None, Seconds, Frame, Until, AllChildren, AnyChild };
  WaitKind wait = WaitKind::None;
  float seconds = 0;
  std::function<bool()> until;
  /// The routines this one waits for (owned by the awaiter in this frame).
  std::vector<PromiseBase*> children;
  std::coroutine_handle<> self;
  /// Set by the scheduler when it sees a new wait: the frame it began in and when it is over.
  bool stamped = false;
  long suspendedFrame = 0;
  float resumeAt = 0;

  void BeginWait(WaitKind kind) {
    wait = kind;
    stamped = false;
  }
  bool done() const { return self.done(); }
  void Resume() { self.resume(); }
  /// Whether a wait for children is over: all of them, or any one.
  bool ChildrenDone() const {
    for (const PromiseBase* c : children)
      if (c->done() == (wait == WaitKind::AnyChild)) return wait == WaitKind::AnyChild;
    return wait != WaitKind::AnyChild;
  }

  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void unhandled_exception() { std::terminate(); }
};

template <typename P>
PromiseBase& BaseOf(std::coroutine_handle<P> h) {
  return static_cast<PromiseBase&>(h.promise());
}

}  // namespace routine_detail

template <typename T>
class RoutineOf;

namespace routine_detail {

template <typename T>
struct Promise : PromiseBase {
  std::optional<T> value;
  RoutineOf<T> get_return_object();
  void return_value(T v) { value = std::move(v); }
};

template <>
struct Promise<void> : PromiseBase {
  RoutineOf<void> get_return_object();
  void return_void() {}
};

}  // namespace routine_detail

/// A routine's frame, owned: moving passes ownership, destruction ends the routine.
template <typename T>
class RoutineOf {
 public:
  using promise_type = routine_detail::Promise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  RoutineOf() = default;
  explicit RoutineOf(Handle h) : handle_(h) {}
  RoutineOf(RoutineOf&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  RoutineOf& operator=(RoutineOf&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  RoutineOf(const RoutineOf&) = delete;
  RoutineOf& operator=(const RoutineOf&) = delete;
  ~RoutineOf() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }
  routine_detail::PromiseBase& base() const { return handle_.promise(); }
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

  /// Awaiting a routine runs it as a child of the awaiting one; the result is what it returned.
  auto operator co_await() && noexcept;

 private:
  Handle handle_;
};

using Routine = RoutineOf<void>;

namespace routine_detail {

template <typename T>
RoutineOf<T> Promise<T>::get_return_object() {
  auto h = std::coroutine_handle<Promise<T>>::from_promise(*this);
  self = h;
  return RoutineOf<T>(h);
}

inline RoutineOf<void> Promise<void>::get_return_object() {
  auto h = std::coroutine_handle<Promise<void>>::from_promise(*this);
  self = h;
  return RoutineOf<void>(h);
}

/// Runs a child up to its first wait; an invalid child counts as finished.
template <typename T>
bool StartChild(RoutineOf<T>& child) {
  if (!child.valid()) return true;
  child.base().Resume();
  return child.done();
}

template <typename T>
struct ChildAwaiter {
  RoutineOf<T> child;
  bool await_ready() { return StartChild(child); }
  template <typename P>
  void await_suspend(std::coroutine_handle<P> parent) {
    PromiseBase& p = BaseOf(parent);
    p.BeginWait(PromiseBase::WaitKind::AllChildren);
    p.children = {&child.base()};
  }
  T await_resume() {
    if constexpr (!std::is_void_v<T>) {
      // An invalid child produced nothing: the parent gets a default value.
      if (!child.valid() || !child.handle().promise().value) return T{};
      return std::move(*child.handle().promise().value);
    }
  }
};

/// Waits for all (or any) of several void routines, started in the order given.
template <bool Any>
struct GroupAwaiter {
  std::vector<Routine> children;

  bool Satisfied() const {
    for (const auto& c : children)
      if (c.done() == Any) return Any;  // one finished for Any, one still running for All
    return !Any;
  }
  bool await_ready() {
    for (auto& c : children) StartChild(c);
    return children.empty() || Satisfied();
  }
  template <typename P>
  void await_suspend(std::coroutine_handle<P> parent) {
    PromiseBase& p = BaseOf(parent);
    p.BeginWait(Any ? PromiseBase::WaitKind::AnyChild : PromiseBase::WaitKind::AllChildren);
    p.children.clear();
    for (auto& c : children)
      if (c.valid()) p.children.push_back(&c.base());
  }
  size_t await_resume() {
    size_t first = children.size();
    for (size_t i = 0; i < children.size(); ++i)
      if (children[i].done()) {
        first = i;
        break;
      }
    children.clear();  // the race is over: the rest stop here
    return first;
  }
};

template <typename... R>
std::vector<Routine> Collect(R&&... routines) {
  std::vector<Routine> all;
  all.reserve(sizeof...(R));
  (all.push_back(std::forward<R>(routines)), ...);
  return all;
}

}  // namespace routine_detail

template <typename T>
auto RoutineOf<T>::operator co_await() && noexcept {
  return routine_detail::ChildAwaiter<T>{std::move(*this)};
}

/// Resumes the awaiting routine once every one of these has finished.
inline routine_detail::GroupAwaiter<false> WhenAll(std::vector<Routine> routines) {
  return {std::move(routines)};
}
template <typename... R>
routine_detail::GroupAwaiter<false> WhenAll(Routine first, R&&... rest) {
  return {routine_detail::Collect(std::move(first), std::forward<R>(rest)...)};
}

/// Resumes the awaiting routine once one of these has finished, with its index (the lowest when
/// several finish in the same frame); the others are stopped.
inline routine_detail::GroupAwaiter<true> WhenAny(std::vector<Routine> routines) {
  return {std::move(routines)};
}
template <typename... R>
routine_detail::GroupAwaiter<true> WhenAny(Routine first, R&&... rest) {
  return {routine_detail::Collect(std::move(first), std::forward<R>(rest)...)};
}

/// Suspends for a number of seconds of world time (resumes on the first frame at or after it).
struct Wait {
  float seconds;
  bool await_ready() const noexcept { return false; }
  template <typename P>
  void await_suspend(std::coroutine_handle<P> h) const noexcept {
    auto& p = routine_detail::BaseOf(h);
    p.BeginWait(routine_detail::PromiseBase::WaitKind::Seconds);
    p.seconds = seconds;
  }
  void await_resume() const noexcept {}
};

/// Suspends until the next frame's routine pass.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  template <typename P>
  void await_suspend(std::coroutine_handle<P> h) const noexcept {
    routine_detail::BaseOf(h).BeginWait(routine_detail::PromiseBase::WaitKind::Frame);
  }
  void await_resume() const noexcept {}
};

/// Suspends until the condition holds, checked once per frame.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  template <typename P>
  void await_suspend(std::coroutine_handle<P> h) {
    auto& p = routine_detail::BaseOf(h);
    p.BeginWait(routine_detail::PromiseBase::WaitKind::Until);
    p.until = std::move(condition);
  }
  void await_resume() const noexcept {}
};

/// Identifies a started routine so it can be stopped; 0 is "none".
using RoutineId = uint64_t;

}  // namespace hb
