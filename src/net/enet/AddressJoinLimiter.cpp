/*
 * Gates joins by name with one token bucket per failing address and one shared by all. Ready only
 * consults them, Failed draws on both, and Prune drops full buckets, with one mutex guarding the
 * state.
 */
#include "net/enet/AddressJoinLimiter.h"

namespace hb::net {

bool AddressJoinLimiter::Ready(uint32_t address, double now) {
  std::lock_guard lock(mutex_);
  auto it = buckets_.find(address);
  // No bucket means no remembered failure, so the shared allowance is not even consulted.
  return it == buckets_.end() || (it->second.Ready(now) && all_.Ready(now));
}

void AddressJoinLimiter::Failed(uint32_t address, double now) {
  std::lock_guard lock(mutex_);
  auto it = buckets_.try_emplace(address, rate_, burst_, now).first;
  it->second.Take(now);
  all_.Take(now);
}

void AddressJoinLimiter::Prune(double now) {
  std::lock_guard lock(mutex_);
  for (auto it = buckets_.begin(); it != buckets_.end();) {
    if (it->second.tokens(now) >= burst_)
      it = buckets_.erase(it);
    else
      ++it;
  }
}

size_t AddressJoinLimiter::size() const {
  std::lock_guard lock(mutex_);
  return buckets_.size();
}

}  // namespace hb::net
