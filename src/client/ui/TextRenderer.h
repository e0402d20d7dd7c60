#pragma once
// Lays out texts (rich-text styles, word wrap, alignment inside a rectangle) and draws them as
// glyph quads. Chinese and Japanese break between any two characters; other scripts at spaces.
#include <string>
#include <vector>

#include "client/ui/GlyphCache.h"
#include "client/ui/RichText.h"
#include "client/ui/UiBatch.h"
#include "engine/ui/Widgets.h"

namespace hb::client {

struct TextOptions {
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool richText = false;
  bool wrap = true;
  /// Single-line fields: when the text is too wide, show its end (the part being typed).
  bool keepTail = false;
  /// Canvas units to pixels (sizes in styles are canvas units).
  float scale = 1;
};

struct PlacedGlyph {
  Glyph glyph;
  float penX = 0, baseline = 0;
  Color color;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  /// Code points no font has (drawn as missing-glyph boxes).
  int missing = 0;
  /// Where the pen stands after the last glyph (the caret of a text input).
  float endX = 0, endTop = 0, endHeight = 0;
  float width = 0, height = 0;
};

/// A text laid out to fit its box: wrapped at the box's width and, when it is still too wide or
/// too tall, drawn smaller in steps down to kMinShrink of its size.
struct FittedText {
  TextLayout layout;
  /// The size factor used (1 when the text fits as written).
  float shrink = 1;
  /// Whether the laid-out text lies inside the box.
  bool fits = true;
};

class TextRenderer {
 public:
  TextRenderer(GlyphCache& glyphs, UiBatch& batch) : glyphs_(glyphs), batch_(batch) {}

  static constexpr float kMinShrink = 0.5f;

  TextLayout Layout(const std::string& utf8, const TextStyle& style, const ScreenRect& rect, const TextOptions& options);
  FittedText Fit(const std::string& utf8, const TextStyle& style, const ScreenRect& rect, const TextOptions& options);
  /// Lays out and draws; alpha multiplies every glyph's colour.
  TextLayout Draw(const std::string& utf8, const TextStyle& style, const ScreenRect& rect, const TextOptions& options,
                  float alpha = 1);
  void DrawLayout(const TextLayout& layout, const ScreenRect& clip, float alpha);
  GlyphCache& glyphs() { return glyphs_; }

 private:
  GlyphCache& glyphs_;
  UiBatch& batch_;
};

}  // namespace hb::client
