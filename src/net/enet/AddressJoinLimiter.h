#pragma once
// Failed joins by room name, per client address and shared by all its connections: once an
// address has used up its allowance, its joins by name wait for the allowance to come back.
// A client guessing room codes cannot speed up by reconnecting or by opening more connections,
// while the other players behind the same address (a shared NAT) are only slowed while a
// guesser is active, never refused.
//
// All addresses together also draw on one allowance: how fast any room's code can be found
// depends on the guesses made in all, so guessing from ten addresses is no faster than from
// one. While that allowance is used up, addresses that have failed recently wait for it; an
// address without failures is never held back. The endpoints of one process share a limiter,
// so it is thread-safe.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "net/enet/TokenBucket.h"

namespace hb::net {

class AddressJoinLimiter {
 public:
  AddressJoinLimiter(double failuresPerSecond, double burst, double allFailuresPerSecond = 1e9,
                     double allBurst = 1e9, double now = 0)
      : rate_(failuresPerSecond), burst_(burst), all_(allFailuresPerSecond, allBurst, now) {}

  /// Whether a join by name from `address` may go ahead now.
  bool Ready(uint32_t address, double now);
  /// A join by name from `address` found no room.
  void Failed(uint32_t address, double now);
  /// Forgets the addresses whose allowance is whole again.
  void Prune(double now);
  size_t size() const;

 private:
  double rate_;
  double burst_;
  mutable std::mutex mutex_;
  TokenBucket all_;
  std::unordered_map<uint32_t, TokenBucket> buckets_;
};

}  // namespace hb::net
