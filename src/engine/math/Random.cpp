/*
 * Expands one seed into two state words and steps them on each draw; both ranges build on NextU32,
 * so the order of calls decides the values.
 */
#include "engine/math/Random.h"

namespace hb {

static uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

void Random::Seed(uint64_t seed) {
  s_[0] = SplitMix(seed);
  s_[1] = SplitMix(seed);
}

uint32_t Random::NextU32() {
  // xorshift128+
  uint64_t a = s_[0];
  const uint64_t b = s_[1];
  s_[0] = b;
  a ^= a << 23;
  s_[1] = a ^ b ^ (a >> 17) ^ (b >> 26);
  return static_cast<uint32_t>((s_[1] + b) >> 32);
}

int Random::Range(int lo, int hi) {
  // An empty range takes no draw, leaving the sequence where it was.
  if (hi <= lo) return lo;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  // Scales without modulo: draw 0x80000000 with span 10 gives offset 5.
  return static_cast<int>(lo + static_cast<int64_t>((static_cast<uint64_t>(NextU32()) * span) >> 32));
}

float Random::Range(float lo, float hi) {
  // Closed range: the largest draw maps to exactly hi.
  double u = static_cast<double>(NextU32()) / 4294967295.0;
  return static_cast<float>(lo + (static_cast<double>(hi) - lo) * u);
}

}  // namespace hb
