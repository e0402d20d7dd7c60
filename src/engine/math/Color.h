/*
 * Stores a colour as four floats, opaque white by default; nothing clamps the channels, so values
 * outside 0 to 1 are kept.
 */
#pragma once
// Linear RGBA colour, each channel 0 to 1.

namespace hb {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  /// From 0xRRGGBB.
  static constexpr Color Hex(unsigned rgb, float a = 1) {
    // Each byte is shifted down, masked and divided by 255: 0xFF8000 gives r 1, g 128/255 = 0.502,
    // b 0.
    return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
            static_cast<float>(rgb & 255) / 255.0f, a};
  }
};

}  // namespace hb
