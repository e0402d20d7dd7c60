#pragma once
// Failed joins by room name per client address, remembered across reconnections, so that a
// client guessing room codes cannot start afresh by reconnecting. The count decays with time.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace hb::net {

class FailedJoinTally {
 public:
  /// `decayPerSecond`: how fast a count is forgiven.
  explicit FailedJoinTally(double decayPerSecond = 0.05) : decay_(decayPerSecond) {}

  void Add(uint32_t address, double now);
  double Count(uint32_t address, double now);
  /// Forgets the addresses whose count has decayed to nothing.
  void Prune(double now);
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    double count = 0;
    double at = 0;
  };
  double Decayed(Entry& e, double now) const;

  double decay_;
  std::unordered_map<uint32_t, Entry> entries_;
};

}  // namespace hb::net
