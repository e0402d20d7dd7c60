/*
 * Charges each line to its key's token bucket and adds the number of refused lines to the next
 * admitted one.
 */
#include "net/enet/LogLimiter.h"

namespace hb::net {

std::string LogLimiter::Admit(uint64_t key, std::string line, double now) {
  Key& k = keys_.try_emplace(key, Key{TokenBucket(rate_, burst_, now), 0}).first->second;
  if (!k.bucket.Take(now)) {
    ++k.held;
    return {};
  }
  if (k.held > 0) {
    line += " (" + std::to_string(k.held) + " similar line" + (k.held == 1 ? "" : "s") + " not logged)";
    k.held = 0;
  }
  return line;
}

void LogLimiter::Prune(double now) {
  for (auto it = keys_.begin(); it != keys_.end();) {
    // A key with held lines stays, or their count would be lost.
    if (it->second.held == 0 && it->second.bucket.tokens(now) >= burst_)
      it = keys_.erase(it);
    else
      ++it;
  }
}

}  // namespace hb::net
