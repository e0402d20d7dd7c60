#pragma once
// A 5 x 7 dot font of capital letters, digits and a few signs, for writing in the level (codes on
// walls and screens are made of lit dots) and for labels of the level map.
#include <array>
#include <cstddef>
#include <cstdint>

namespace hb {

namespace dotfont {
inline constexpr int kColumns = 5;
inline constexpr int kRows = 7;
/// The character's rows, top first; bit 4 is the leftmost dot. Lower-case letters take their
/// capital's glyph; characters without a glyph are blank.
std::array<uint8_t, kRows> Glyph(char c);
inline bool Dot(const std::array<uint8_t, kRows>& g, int col, int row) { return (g[static_cast<size_t>(row)] >> (4 - col)) & 1; }
}  // namespace dotfont

}  // namespace hb
