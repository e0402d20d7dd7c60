#pragma once
// A budget of log lines per key (a connection, or one kind of line): a burst, then a steady
// rate. A line over the budget is not written but counted, and the next line written for that
// key says how many were held back, so a client that provokes thousands of refusals costs a
// handful of lines and the log still tells how many there were.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "net/enet/TokenBucket.h"

namespace hb::net {

class LogLimiter {
 public:
  LogLimiter(double linesPerSecond, double burst) : rate_(linesPerSecond), burst_(burst) {}

  /// `line` as it should be written at `now`, or empty when it is held back. A written line
  /// after held-back ones ends with " (N similar lines not logged)".
  std::string Admit(uint64_t key, std::string line, double now);
  /// Forgets the keys whose budget is whole again and who have nothing held back.
  void Prune(double now);
  void Forget(uint64_t key) { keys_.erase(key); }
  size_t size() const { return keys_.size(); }

 private:
  struct Key {
    TokenBucket bucket;
    uint64_t held = 0;
  };
  double rate_;
  double burst_;
  std::unordered_map<uint64_t, Key> keys_;
};

}  // namespace hb::net
