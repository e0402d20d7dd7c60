#pragma once
// The world's random source. Integers are drawn from [lo, hi) (hi excluded; lo when hi <= lo),
// floats from the closed range [lo, hi]. Seedable, so a seed replays the same draws.
#include <cstdint>

namespace hb {

class Random {
 public:
  explicit Random(uint64_t seed = 0x9e3779b97f4a7c15ull) { Seed(seed); }
  void Seed(uint64_t seed);
  int Range(int lo, int hi);
  float Range(float lo, float hi);
  /// A float in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }
  uint32_t NextU32();

 private:
  uint64_t s_[2];
};

}  // namespace hb
