/*
 * Turns a UTF-8 string into runs of text that share one style. ParseRichText decodes the whole
 * string first, then walks the code points with a Parser whose stack holds the styles in force: an
 * opening tag pushes a changed copy of the top, a closing tag pops it, and plain characters join
 * the current run. The base style has to be on the stack before the first Emit or Apply, since
 * both read its top.
 */
#include "client/ui/RichText.h"

#include <cstdlib>
#include <optional>
#include <utility>

namespace hb::client {

std::u32string DecodeUtf8(const std::string& s) {
  std::u32string out;
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The longer the sequence, the fewer bits the lead byte carries: the mask is 0x1F, 0x0F or
    // 0x07. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t cp = extra == 0 ? c : static_cast<char32_t>(c & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + static_cast<size_t>(k) >= s.size()) { ok = false; break; }
      auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Only the lead byte is skipped, so a valid character right after a cut-off sequence is
      // still decoded.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

namespace {

std::optional<Color> ParseColor(const std::string& v) {
  static const std::pair<const char*, unsigned> kNames[] = {
      {"red", 0xFF0000}, {"green", 0x00FF00}, {"blue", 0x0000FF}, {"white", 0xFFFFFF}, {"black", 0x000000},
      {"yellow", 0xFFFF00}, {"orange", 0xFFA500}, {"grey", 0x808080}, {"gray", 0x808080}, {"cyan", 0x00FFFF},
      {"magenta", 0xFF00FF}};
  for (auto& [name, rgb] : kNames)
    if (v == name) return Color::Hex(rgb);
  if (v.size() != 7 && v.size() != 9) return std::nullopt;
  if (v[0] != '#') return std::nullopt;
  char* end = nullptr;
  unsigned long n = std::strtoul(v.c_str() + 1, &end, 16);
  if (*end != '\0') return std::nullopt;
  if (v.size() == 7) return Color::Hex(static_cast<unsigned>(n));
  // For #FF000080 the shift leaves the colour 0xFF0000, and the low byte 0x80 becomes an alpha of
  // about 0.5.
  return Color::Hex(static_cast<unsigned>(n >> 8), static_cast<float>(n & 0xFF) / 255.0f);
}

std::string Narrow(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) {
    if (c >= 0x80) return {};  // tags are plain ASCII
    out.push_back(static_cast<char>(c));
  }
  return out;
}

struct Parser {
  std::vector<TextRun> runs;
  std::vector<TextStyle> stack;

  void Emit(char32_t c) {
    // Styles are compared by value, so an empty pair of bold tags does not split a run.
    if (runs.empty() || !SameStyle(runs.back().style, stack.back())) runs.push_back({{}, stack.back()});
    runs.back().text.push_back(c);
  }
  static bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.size == b.size && a.bold == b.bold && a.italic == b.italic && a.color == b.color;
  }
  // Applies a tag; false when it is not one we know (it is then shown as text).
  bool Apply(const std::string& tag) {
    if (tag == "b" || tag == "i") {
      TextStyle s = stack.back();
      (tag == "b" ? s.bold : s.italic) = true;
      stack.push_back(s);
      return true;
    }
    if (tag.rfind("color=", 0) == 0 || tag.rfind("size=", 0) == 0) {
      bool isColor = tag[0] == 'c';
      std::string v = tag.substr(isColor ? 6 : 5);
      if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() - 2);
      TextStyle s = stack.back();
      if (isColor) {
        auto c = ParseColor(v);
        if (!c) return false;
        s.color = *c;
      } else {
        char* end = nullptr;
        float n = std::strtof(v.c_str(), &end);
        if (end == v.c_str() || n <= 0) return false;
        s.size = n;
      }
      stack.push_back(s);
      return true;
    }
    if (tag == "/b" || tag == "/i" || tag == "/color" || tag == "/size") {
      // The base style is never popped, so a stray closing tag has no effect. The tag's name is
      // not matched against the opening one, so pairs have to nest.
      if (stack.size() > 1) stack.pop_back();
      return true;
    }
    return false;
  }
};

}  // namespace

std::vector<TextRun> ParseRichText(const std::string& utf8, const TextStyle& base, bool richText) {
  std::u32string text = DecodeUtf8(utf8);
  Parser p;
  p.stack.push_back(base);
  for (size_t i = 0; i < text.size(); ++i) {
    if (richText && text[i] == U'<') {
      size_t close = text.find(U'>', i);
      if (close != std::u32string::npos) {
        std::string tag = Narrow(text.substr(i + 1, close - i - 1));
        if (!tag.empty() && p.Apply(tag)) {
          // The loop's increment then steps over the closing bracket. After an unknown tag only
          // the opening bracket is emitted and the scan goes on right behind it, so a real tag
          // further on is still found.
          i = close;
          continue;
        }
      }
    }
    p.Emit(text[i]);
  }
  return p.runs;
}

}  // namespace hb::client
