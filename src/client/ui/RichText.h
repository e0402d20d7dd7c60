#pragma once
// Splits a text into runs of one style. With rich text on, <b>, <i>, <color=#rrggbb[aa]> (or a
// colour name), <size=n> and their closing tags change the style; any other tag stays visible text.
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace hb::client {

struct TextStyle {
  float size = 32;
  bool bold = false;
  bool italic = false;
  Color color = Color::White();
};

struct TextRun {
  std::u32string text;
  TextStyle style;
};

/// UTF-8 to code points; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(const std::string& s);
std::vector<TextRun> ParseRichText(const std::string& utf8, const TextStyle& base, bool richText);

}  // namespace hb::client
