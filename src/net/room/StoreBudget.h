#pragma once
// Bytes of spawns and buffered calls that all the rooms of a service keep together. Several
// endpoints of one relay process share one budget, so each takes from it atomically.
#include <atomic>
#include <cstddef>

namespace hb::net {

class StoreBudget {
 public:
  explicit StoreBudget(size_t limitBytes) : limit_(limitBytes) {}

  /// Takes `bytes` when they fit under the limit.
  bool Take(size_t bytes) {
    size_t used = used_.load(std::memory_order_relaxed);
    do {
      if (bytes > limit_ || used > limit_ - bytes) return false;
    } while (!used_.compare_exchange_weak(used, used + bytes, std::memory_order_relaxed));
    return true;
  }
  void Give(size_t bytes) { used_.fetch_sub(bytes, std::memory_order_relaxed); }
  size_t used() const { return used_.load(std::memory_order_relaxed); }
  size_t limit() const { return limit_; }

 private:
  size_t limit_;
  std::atomic<size_t> used_{0};
};

}  // namespace hb::net
