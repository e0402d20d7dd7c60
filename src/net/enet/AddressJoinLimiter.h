#pragma once
// Failed joins by room name, per client address and shared by all its connections: once an
// address has used up its allowance, its joins by name wait for the allowance to come back.
// A client guessing room codes cannot speed up by reconnecting or by opening more connections,
// while the other players behind the same address (a shared NAT) are only slowed while a
// guesser is active, never refused.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "net/enet/TokenBucket.h"

namespace hb::net {

class AddressJoinLimiter {
 public:
  AddressJoinLimiter(double failuresPerSecond, double burst) : rate_(failuresPerSecond), burst_(burst) {}

  /// Whether a join by name from `address` may go ahead now.
  bool Ready(uint32_t address, double now);
  /// A join by name from `address` found no room.
  void Failed(uint32_t address, double now);
  /// Forgets the addresses whose allowance is whole again.
  void Prune(double now);
  size_t size() const { return buckets_.size(); }

 private:
  double rate_;
  double burst_;
  std::unordered_map<uint32_t, TokenBucket> buckets_;
};

}  // namespace hb::net
