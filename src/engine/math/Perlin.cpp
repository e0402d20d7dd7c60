/*
 * Computes gradient noise by hashing the four corners of the unit cell around a point through a
 * fixed permutation table, then blending their gradients. The pattern repeats every 256 units on
 * both axes, and whole-number points give exactly 0.5.
 */
#include "engine/math/Perlin.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/math/Mathf.h"

namespace hb {

namespace {

// A fixed permutation of 0..255 built once from a simple generator, repeated to 512 entries.
struct Permutation {
  std::array<uint8_t, 512> p{};
  Permutation() {
    std::array<uint8_t, 256> base{};
    for (int i = 0; i < 256; ++i) base[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    uint32_t state = 0x2545F491u;
    // Fisher-Yates shuffle. The low bits of such a generator repeat quickly, so the index comes
    // from the bits above the lowest 8.
    for (int i = 255; i > 0; --i) {
      state = state * 1664525u + 1013904223u;
      int j = static_cast<int>((state >> 8) % static_cast<uint32_t>(i + 1));
      std::swap(base[static_cast<size_t>(i)], base[static_cast<size_t>(j)]);
    }
    // The second copy lets PerlinNoise index up to 255 + 255 + 1 = 511 without wrapping.
    for (size_t i = 0; i < 512; ++i) p[i] = base[i & 255];
  }
};

const Permutation kPerm;

// Slope and curvature are 0 at t = 0 and t = 1, so neighbouring cells join without creases.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

float Grad(int hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

}  // namespace

float PerlinNoise(float x, float y) {
  float fx = std::floor(x), fy = std::floor(y);
  // The mask also wraps negative cells: -1 becomes 255.
  int xi = static_cast<int>(static_cast<int64_t>(fx) & 255);
  int yi = static_cast<int>(static_cast<int64_t>(fy) & 255);
  float xf = x - fx, yf = y - fy;
  float u = Fade(xf), v = Fade(yf);
  const auto& p = kPerm.p;
  int aa = p[static_cast<size_t>(p[static_cast<size_t>(xi)] + yi)];
  int ab = p[static_cast<size_t>(p[static_cast<size_t>(xi)] + yi + 1)];
  int ba = p[static_cast<size_t>(p[static_cast<size_t>(xi + 1)] + yi)];
  int bb = p[static_cast<size_t>(p[static_cast<size_t>(xi + 1)] + yi + 1)];
  float x1 = LerpUnclamped(Grad(aa, xf, yf), Grad(ba, xf - 1, yf), u);
  float x2 = LerpUnclamped(Grad(ab, xf, yf - 1), Grad(bb, xf - 1, yf - 1), u);
  // The raw value lies in [-1, 1]; shift it into [0, 1].
  return Clamp01((LerpUnclamped(x1, x2, v) + 1.0f) * 0.5f);
}

}  // namespace hb
