/*
 * Places styled text in a rectangle and hands the glyphs to the batch as quads. Layout flattens
 * the style runs into one item per code point, breaks the items into lines by their advances, then
 * positions each line by alignment; it draws nothing itself. Fit repeats Layout at smaller scales
 * until the result is inside the box, and DrawLayout turns a finished layout into quads. Glyph
 * metrics come from the cache in pixels, so rectangles are in pixels too, while style sizes are
 * multiplied by options.scale.
 */
#include "client/ui/TextRenderer.h"

#include <algorithm>
#include <cmath>

namespace hb::client {

namespace {

struct Item {
  char32_t cp;
  int px;
  FontFace face;
  Color color;
  Glyph glyph;
};

// The ranges take in kana, Han characters, Hangul syllables and full-width forms, so Korean text
// also breaks inside words.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

FontFace FaceOf(const TextStyle& s) {
  if (s.bold && s.italic) return FontFace::BoldItalic;
  if (s.bold) return FontFace::Bold;
  if (s.italic) return FontFace::Italic;
  return FontFace::Regular;
}

struct Line {
  size_t begin = 0, end = 0;  // items [begin, end)
  float width = 0;
  int maxPx = 0;
};

// Trailing spaces are left out when a line is aligned, otherwise centred and right-aligned lines
// would sit too far left.
float Width(const std::vector<Item>& items, size_t begin, size_t end, bool trimTrailingSpace) {
  while (trimTrailingSpace && end > begin && items[end - 1].cp == U' ') --end;
  float w = 0;
  for (size_t i = begin; i < end; ++i) w += items[i].glyph.advance;
  return w;
}

}  // namespace

TextLayout TextRenderer::Layout(const std::string& utf8, const TextStyle& style, const ScreenRect& rect,
                                const TextOptions& options) {
  TextLayout out;
  std::vector<Item> items;
  for (const TextRun& run : ParseRichText(utf8, style, options.richText)) {
    // At least one pixel, however small the style or the scale.
    int px = std::max(1, static_cast<int>(std::lround(run.style.size * options.scale)));
    FontFace face = FaceOf(run.style);
    for (char32_t cp : run.text) {
      Item it{cp, px, face, run.style.color, {}};
      if (cp != U'\n') {
        it.glyph = glyphs_.Get(cp, face, px);
        if (it.glyph.missing && cp >= 0x20) ++out.missing;
      }
      items.push_back(it);
    }
  }
  int basePx = std::max(1, static_cast<int>(std::lround(style.size * options.scale)));

  // Break into lines.
  std::vector<Line> lines;
  Line line;
  size_t lastBreak = 0;  // index after which a break may go; 0 = none
  float w = 0;
  auto finish = [&](size_t end) {
    line.end = end;
    lines.push_back(line);
    line = Line{end, end, 0, 0};
    lastBreak = 0;
    w = Width(items, line.begin, line.begin, false);
  };
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    if (it.cp == U'\n') {
      finish(i);
      // The newline item belongs to neither line, so it is not placed or measured.
      line.begin = line.end = i + 1;
      continue;
    }
    w += it.glyph.advance;
    // The first item of a line never overflows, so each line takes at least one item and the loop
    // moves on even in a very narrow box. Spaces may hang over the edge.
    bool overflow = options.wrap && w > rect.w + 0.5f && i > line.begin && it.cp != U' ';
    if (overflow) {
      // Without a break point on this line the word is split before the current item. With
      // advances of 2 and a width of 10, "aaa bbb" overflows at index 5 and breaks at 4, after the
      // space.
      size_t breakAt = lastBreak > line.begin ? lastBreak : i;
      finish(breakAt);
      // Spaces at the start of a wrapped line are dropped.
      while (line.begin < items.size() && items[line.begin].cp == U' ') ++line.begin;
      // Goes back so that the next pass starts at the new line's first item and measures the
      // carried-over part again.
      i = line.begin - 1;
      w = 0;
      continue;
    }
    if (it.cp == U' ') lastBreak = i + 1;
    if (BreaksAnywhere(it.cp)) {
      if (i > line.begin) lastBreak = std::max(lastBreak, i);
      lastBreak = std::max(lastBreak, i + 1);
    }
  }
  // Runs for empty text too, which gives one empty line of the base size and so a position and
  // height for a caret.
  finish(items.size());

  float totalH = 0;
  for (Line& l : lines) {
    l.width = Width(items, l.begin, l.end, true);
    // Smaller runs do not lower a line below the base size; larger ones raise it.
    l.maxPx = basePx;
    for (size_t i = l.begin; i < l.end; ++i) l.maxPx = std::max(l.maxPx, items[i].px);
    totalH += glyphs_.LineHeight(l.maxPx);
  }
  int a = static_cast<int>(options.alignment);
  // The anchor value is read as a cell of a 3 by 3 grid, left to right and then top to bottom: 5
  // gives column 2, row 1, the middle right. The order of TextAnchor has to match.
  int col = a % 3, row = a / 3;
  float y = rect.y + (row == 0 ? 0 : row == 1 ? (rect.h - totalH) * 0.5f : rect.h - totalH);
  out.height = totalH;
  for (const Line& l : lines) {
    float lineH = glyphs_.LineHeight(l.maxPx);
    float baseline = y + glyphs_.Ascent(l.maxPx);
    float x = rect.x + (col == 0 ? 0 : col == 1 ? (rect.w - l.width) * 0.5f : rect.w - l.width);
    // Overrides the alignment: a 300 pixel line in a 200 pixel box starts 100 pixels left of it,
    // so its end stays in view.
    if (options.keepTail && l.width > rect.w) x = rect.x + rect.w - l.width;
    for (size_t i = l.begin; i < l.end; ++i) {
      out.glyphs.push_back({items[i].glyph, x, baseline, items[i].color});
      x += items[i].glyph.advance;
    }
    out.width = std::max(out.width, l.width);
    out.endX = x;
    out.endTop = y;
    out.endHeight = lineH;
    y += lineH;
  }
  return out;
}

namespace {
// A pixel of slack each way: glyph advances are fractional and boxes are rounded.
bool Inside(const TextLayout& l, const ScreenRect& r) { return l.width <= r.w + 1 && l.height <= r.h + 1; }
}  // namespace

FittedText TextRenderer::Fit(const std::string& utf8, const TextStyle& style, const ScreenRect& rect,
                             const TextOptions& options) {
  FittedText out{Layout(utf8, style, rect, options), 1, true};
  if (!options.wrap || Inside(out.layout, rect)) return out;
  TextOptions smaller = options;
  for (int step = 1; out.shrink > kMinShrink + 1e-4f; ++step) {
    // Counted from the step rather than subtracted each time, so rounding errors do not add up.
    // The scale goes 0.95, 0.9 and so on to 0.5, where the small margin in the loop condition
    // makes it stop.
    out.shrink = 1 - 0.05f * static_cast<float>(step);
    smaller.scale = options.scale * out.shrink;
    out.layout = Layout(utf8, style, rect, smaller);
    if (Inside(out.layout, rect)) return out;
  }
  out.fits = false;
  return out;
}

void TextRenderer::DrawLayout(const TextLayout& layout, const ScreenRect& clip, float alpha) {
  for (const PlacedGlyph& g : layout.glyphs) {
    if (g.glyph.w == 0) continue;
    // Whole pixels keep each atlas pixel on one screen pixel, so glyphs stay sharp.
    ScreenRect r{std::round(g.penX + g.glyph.offsetX), std::round(g.baseline + g.glyph.offsetY),
                 static_cast<float>(g.glyph.w), static_cast<float>(g.glyph.h)};
    // A clip of zero width means no clipping. Otherwise a glyph reaching more than a pixel past
    // the left or right edge is dropped whole, not cut.
    if (clip.w > 0 && (r.x < clip.x - 1 || r.x + r.w > clip.x + clip.w + 1)) continue;
    ScreenRect atlas{static_cast<float>(g.glyph.x), static_cast<float>(g.glyph.y), static_cast<float>(g.glyph.w),
                     static_cast<float>(g.glyph.h)};
    batch_.Glyph(r, atlas, g.color.WithAlpha(g.color.a * alpha));
  }
}

TextLayout TextRenderer::Draw(const std::string& utf8, const TextStyle& style, const ScreenRect& rect,
                              const TextOptions& options, float alpha) {
  TextLayout layout = Layout(utf8, style, rect, options);
  DrawLayout(layout, options.keepTail ? rect : ScreenRect{}, alpha);
  return layout;
}

}  // namespace hb::client
