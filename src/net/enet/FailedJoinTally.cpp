/*
 * Keeps a count per address that falls linearly with time, brought up to date whenever an entry is
 * touched rather than by a timer.
 */
#include "net/enet/FailedJoinTally.h"

#include <algorithm>

namespace hb::net {

double FailedJoinTally::Decayed(Entry& e, double now) const {
  if (now > e.at) e.count = std::max(0.0, e.count - (now - e.at) * decay_);
  // An earlier `now` must not move the time back, or the same span would be forgiven twice.
  e.at = std::max(e.at, now);
  return e.count;
}

void FailedJoinTally::Add(uint32_t address, double now) {
  Entry& e = entries_[address];
  Decayed(e, now);
  e.count += 1;
}

double FailedJoinTally::Count(uint32_t address, double now) {
  auto it = entries_.find(address);
  return it == entries_.end() ? 0 : Decayed(it->second, now);
}

void FailedJoinTally::Prune(double now) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (Decayed(it->second, now) <= 0)
      it = entries_.erase(it);
    else
      ++it;
  }
}

}  // namespace hb::net
