#pragma once
// Glyphs of the interface fonts, rendered by SDL2_ttf into one atlas texture on first use.
// DejaVu Sans (fonts-dejavu-core) covers Latin with Turkish and Polish letters and Cyrillic; WenQuanYi
// Micro Hei (fonts-wqy-microhei, or Noto Sans CJK where installed) covers Chinese and Japanese.
// Each code point takes the first font of the chain that has it.
#include <epoxy/gl.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace hb::client {

enum class FontFace { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

struct Glyph {
  /// No font of the chain has the code point; it is drawn as the first font's missing-glyph box.
  bool missing = false;
  /// Atlas rectangle in pixels (w or h is 0 for blank glyphs such as spaces).
  int x = 0, y = 0, w = 0, h = 0;
  /// Placement of the atlas rectangle relative to the pen on the baseline.
  float offsetX = 0, offsetY = 0;
  float advance = 0;
};

class GlyphCache {
 public:
  GlyphCache() = default;
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  /// Opens the fonts; false (with `error`) when the fonts are not installed.
  bool Open(std::string* error);
  /// The font files in use (for the log and the report).
  const std::vector<std::string>& files() const { return files_; }

  const Glyph& Get(char32_t cp, FontFace face, int pixelSize);
  /// Whether some font of the chain has the code point.
  bool Covers(char32_t cp);
  float Ascent(int pixelSize);
  float LineHeight(int pixelSize);

  GLuint texture() const { return texture_; }
  int atlasSize() const { return atlasSize_; }
  /// Called just before the atlas is cleared because it is full, so pending draws can go out.
  std::function<void()> beforeReset;

 private:
  struct Chain {
    std::vector<TTF_Font*> fonts;
    std::vector<bool> synthesizeBold;
  };
  TTF_Font* FontFor(char32_t cp, FontFace face, int& style);
  Glyph Render(char32_t cp, FontFace face, int pixelSize);
  bool Place(int w, int h, int& x, int& y);
  void Grow();
  void Reset();
  void UploadAll();

  Chain chains_[4];
  std::vector<TTF_Font*> owned_;
  std::vector<std::string> files_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::vector<uint8_t> pixels_;
  int atlasSize_ = 1024;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  GLuint texture_ = 0;
  bool ttfStarted_ = false;
};

}  // namespace hb::client
