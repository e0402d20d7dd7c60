#pragma once
// The deterministic table of the 124 character looks: a hair style and a top colour that no two
// figures of a sex share, plus skin, hair, trousers or skirt, shoes and glasses for variety.
#include "engine/math/Color.h"

namespace hb::content {

enum class HairStyle {
  // Boys.
  Crew, Spiky, SidePart, Mohawk, Cap, Curly,
  // Girls.
  LongStraight, Ponytail, Pigtails, Bob, Bun, Braid,
};
inline constexpr int kHairStylesPerSex = 6;

struct CharacterLook {
  bool girl = false;
  HairStyle hair = HairStyle::Crew;
  Color skin, hairColor, top, bottom, shoes;
  bool glasses = false;
  /// Height of the figure in world units (head top).
  float height = 1.7f;
};

/// The look of character `number` (1 to 124); numbers outside give boy 1's.
CharacterLook LookOf(int number);

}  // namespace hb::content
