/*
 * Computes a character's look from its number alone, with no random source or stored state, so the
 * same number gives the same look wherever it is asked for. `LookOf` turns the number into a
 * zero-based index within its sex, and each trait mixes that index with different factors before
 * `Pick` wraps it into a palette, so the traits do not repeat in step.
 */
#include "content/characters/CharacterLooks.h"

#include <array>
#include <cstddef>

#include "game/lobby/CharacterNumbers.h"

namespace hb::content {

namespace {

constexpr std::array<Color, 11> kTops = {
    Color::Hex(0x8c2f2f), Color::Hex(0x2f4f8c), Color::Hex(0x3f6b3a), Color::Hex(0xc9a227),
    Color::Hex(0x5b3a7a), Color::Hex(0xd8d4c8), Color::Hex(0x2b2b2e), Color::Hex(0xb8572b),
    Color::Hex(0x2f7a78), Color::Hex(0xa84f78), Color::Hex(0x6b6f75),
};
constexpr std::array<Color, 5> kSkins = {
    Color::Hex(0xf1d3bd), Color::Hex(0xe0b494), Color::Hex(0xc08a63), Color::Hex(0x8d5a3b), Color::Hex(0x5e3a25),
};
constexpr std::array<Color, 6> kHair = {
    Color::Hex(0x141210), Color::Hex(0x3b2618), Color::Hex(0x6b4524),
    Color::Hex(0x8e3b1e), Color::Hex(0xcfae6b), Color::Hex(0xb5652a),
};
constexpr std::array<Color, 6> kTrousers = {
    Color::Hex(0x2e4a6e), Color::Hex(0x1e1e22), Color::Hex(0x8a7a56),
    Color::Hex(0x4d5057), Color::Hex(0x23304a), Color::Hex(0x5a4030),
};
constexpr std::array<Color, 6> kSkirts = {
    Color::Hex(0x2a2a44), Color::Hex(0x6e2430), Color::Hex(0x3d4a5e),
    Color::Hex(0x1d1d1f), Color::Hex(0x5d4a6e), Color::Hex(0x4a5a3a),
};
constexpr std::array<Color, 3> kShoes = {Color::Hex(0x1a1614), Color::Hex(0x4a3020), Color::Hex(0xd6d6d2)};

// The index must not be negative: the cast would turn it into a huge number and choose an
// unrelated entry.
template <std::size_t N>
Color Pick(const std::array<Color, N>& palette, int i) {
  return palette[static_cast<std::size_t>(i) % N];
}

}  // namespace

CharacterLook LookOf(int number) {
  if (!IsCharacterNumber(number)) number = 1;
  const bool girl = IsGirlNumber(number);
  const int i = IndexWithinSex(number) - 1;  // 0 .. 61
  CharacterLook look;
  look.girl = girl;
  // Style and top together are unique within a sex: with i = 6a + style, the top (7a + style) mod 11
  // differs for every a up to 10, since 7 has an inverse mod 11. Neighbours differ in both.
  const int style = i % kHairStylesPerSex;
  // Relies on `HairStyle` listing the six boys' styles first. Number 67 has i = 4, so its style is
  // 4 + 6 = 10, Bun, and its top is entry 4 + 0 + 5 = 9.
  look.hair = static_cast<HairStyle>(style + (girl ? kHairStylesPerSex : 0));
  look.top = Pick(kTops, i + i / kHairStylesPerSex + (girl ? 5 : 0));
  look.skin = Pick(kSkins, i * 3 + i / 7);
  look.hairColor = Pick(kHair, i * 5 + i / 6 + (girl ? 2 : 0));
  look.bottom = girl ? Pick(kSkirts, i + i / 5) : Pick(kTrousers, i * 7 / 3);
  look.shoes = Pick(kShoes, i / 2 + i / 11);
  look.glasses = i % 9 == 4 || i % 13 == 7;
  // The remainder runs from 0 to 4, so heights vary by at most 0.04: 1.68 to 1.76 for boys, 1.58
  // to 1.66 for girls.
  look.height = (girl ? 1.62f : 1.72f) + 0.02f * static_cast<float>((i * 7) % 5 - 2);
  return look;
}

}  // namespace hb::content
