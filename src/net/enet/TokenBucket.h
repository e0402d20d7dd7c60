#pragma once
// A rate limit: `rate` tokens per second accumulate up to `burst`; an action spends one token.
#include <algorithm>

namespace hb::net {

class TokenBucket {
 public:
  TokenBucket() = default;
  /// Starts full.
  TokenBucket(double ratePerSecond, double burst, double now)
      : rate_(ratePerSecond), burst_(burst), tokens_(burst), at_(now) {}

  /// Whether one token is there at `now` (spends nothing).
  bool Ready(double now) {
    Refill(now);
    return tokens_ >= 1.0;
  }
  /// Spends one token when there is one.
  bool Take(double now) {
    if (!Ready(now)) return false;
    tokens_ -= 1.0;
    return true;
  }
  /// Spends what is there, so that the next token comes only after 1 / rate seconds.
  void Empty(double now) {
    Refill(now);
    tokens_ = std::min(tokens_, 0.0);
  }
  double tokens(double now) {
    Refill(now);
    return tokens_;
  }

 private:
  void Refill(double now) {
    if (now > at_) tokens_ = std::min(burst_, tokens_ + (now - at_) * rate_);
    at_ = std::max(at_, now);
  }

  double rate_ = 0;
  double burst_ = 0;
  double tokens_ = 0;
  double at_ = 0;
};

}  // namespace hb::net
