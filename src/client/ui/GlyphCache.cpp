/*
 * Rasterises glyphs on demand with SDL_ttf and packs their coverage into one single-channel OpenGL
 * texture. A lookup goes through Get, which on a miss calls Render; that picks a font from the
 * face's chain, crops the bitmap and asks Place for room. The pixels are kept in memory as well as
 * in the texture, so the atlas can be enlarged and uploaded again. Open must succeed first, with
 * an OpenGL context current. The fonts are shared, so each use sets the size it needs before
 * measuring or drawing.
 */
#include "client/ui/GlyphCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>

namespace hb::client {

namespace {

constexpr int kMaxAtlas = 2048;
// The gap keeps linear filtering from picking up a neighbouring glyph's edge.
constexpr int kPad = 1;

const char* const kDejaVuDirs[] = {"/usr/share/fonts/truetype/dejavu/"};
// Indexed by the face's number; 1 and 3 are the bold ones, which Open relies on.
const char* const kFaceFiles[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                   "DejaVuSans-BoldOblique.ttf"};
const char* const kCjkFiles[] = {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                 "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                 "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"};

std::string FindFile(const char* name) {
  for (const char* dir : kDejaVuDirs) {
    std::string p = std::string(dir) + name;
    if (std::filesystem::exists(p)) return p;
  }
  return {};
}

// Packs the code point into bits 0 to 20, the face into bits 21 and 22 and the size above them, so
// no two glyphs share a key. Code point 65, face 1, size 32 gives 65 + 2097152 + 268435456 =
// 270532673.
uint64_t Key(char32_t cp, FontFace face, int size) {
  return static_cast<uint64_t>(cp) | (static_cast<uint64_t>(face) << 21) | (static_cast<uint64_t>(size) << 23);
}

}  // namespace

GlyphCache::~GlyphCache() {
  // Closes through owned_, which lists each font once; the chains may hold the same font several
  // times. This has to come before TTF_Quit.
  for (TTF_Font* f : owned_) TTF_CloseFont(f);
  if (texture_) glDeleteTextures(1, &texture_);
  if (ttfStarted_) TTF_Quit();
}

bool GlyphCache::Open(std::string* error) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (error) *error = std::string("SDL_ttf: ") + TTF_GetError();
    return false;
  }
  ttfStarted_ = true;
  auto open = [&](const std::string& path) -> TTF_Font* {
    TTF_Font* f = TTF_OpenFont(path.c_str(), 32);
    if (!f) return nullptr;
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    owned_.push_back(f);
    files_.push_back(path);
    return f;
  };
  TTF_Font* regular = nullptr;
  // Face 0 must come first, since its font stands in for the later faces.
  for (int face = 0; face < 4; ++face) {
    std::string path = FindFile(kFaceFiles[face]);
    TTF_Font* f = path.empty() ? nullptr : open(path);
    if (face == 0) regular = f;
    // A missing styled face falls back to the regular one drawn in that style.
    chains_[face].fonts.push_back(f ? f : regular);
    chains_[face].synthesizeBold.push_back(!f && (face == 1 || face == 3));
  }
  if (!regular) {
    if (error) *error = "font DejaVuSans.ttf not found (install fonts-dejavu-core)";
    return false;
  }
  TTF_Font* cjk = nullptr;
  // Takes the first file that both exists and opens.
  for (const char* path : kCjkFiles)
    if (std::filesystem::exists(path) && (cjk = open(path))) break;
  if (!cjk) {
    if (error) *error = "no Chinese/Japanese font found (install fonts-wqy-microhei)";
    return false;
  }
  for (int face = 0; face < 4; ++face) {
    chains_[face].fonts.push_back(cjk);
    chains_[face].synthesizeBold.push_back(face == 1 || face == 3);
  }
  pixels_.assign(static_cast<size_t>(atlasSize_) * atlasSize_, 0);
  glGenTextures(1, &texture_);
  UploadAll();
  return true;
}

void GlyphCache::UploadAll() {
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasSize_, atlasSize_, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The first font in the chain that has the glyph wins, so the CJK font, added last, serves only
// what the DejaVu face lacks. On null, style is left untouched.
TTF_Font* GlyphCache::FontFor(char32_t cp, FontFace face, int& style) {
  const Chain& chain = chains_[static_cast<int>(face)];
  for (size_t i = 0; i < chain.fonts.size(); ++i)
    if (TTF_GlyphIsProvided32(chain.fonts[i], cp)) {
      style = chain.synthesizeBold[i] ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
      return chain.fonts[i];
    }
  return nullptr;
}

bool GlyphCache::Covers(char32_t cp) {
  int style = 0;
  // Control characters count as covered, since they draw nothing.
  return cp < 0x20 || FontFor(cp, FontFace::Regular, style) != nullptr;
}

float GlyphCache::Ascent(int pixelSize) {
  TTF_Font* f = chains_[0].fonts[0];
  TTF_SetFontSize(f, pixelSize);
  return static_cast<float>(TTF_FontAscent(f));
}

float GlyphCache::LineHeight(int pixelSize) {
  float h = 0;
  // Takes the taller of the regular and CJK fonts, so lines mixing both scripts do not overlap.
  for (TTF_Font* f : {chains_[0].fonts.front(), chains_[0].fonts.back()}) {
    TTF_SetFontSize(f, pixelSize);
    h = std::max(h, static_cast<float>(TTF_FontLineSkip(f)));
  }
  return h;
}

const Glyph& GlyphCache::Get(char32_t cp, FontFace face, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 4, 256);
  uint64_t key = Key(cp, face, pixelSize);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  // Render finishes before the entry is inserted, so if it resets the atlas, the new glyph lands
  // in the emptied map. That reset also invalidates references returned earlier.
  return glyphs_.emplace(key, Render(cp, face, pixelSize)).first->second;
}

Glyph GlyphCache::Render(char32_t cp, FontFace face, int pixelSize) {
  Glyph g;
  int style = TTF_STYLE_NORMAL;
  TTF_Font* font = FontFor(cp, face, style);
  if (!font) {
    g.missing = true;
    font = chains_[static_cast<int>(face)].fonts[0];
  }
  TTF_SetFontSize(font, pixelSize);
  TTF_SetFontStyle(font, style);
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance);
  g.advance = static_cast<float>(advance);
  // Spaces and control characters keep their advance but get no bitmap.
  SDL_Surface* rendered = cp > 0x20 ? TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255}) : nullptr;
  float ascent = static_cast<float>(TTF_FontAscent(font));
  // Undo the style, because the same font may serve another face next.
  TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
  if (!rendered) return g;
  // A known 32-bit layout puts alpha in the top byte, where alphaAt reads it.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!s) return g;
  SDL_LockSurface(s);
  // Crop to the covered pixels so the atlas holds no empty margins.
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  auto alphaAt = [&](int x, int y) {
    auto* row = static_cast<const uint32_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * (s->pitch / 4);
    return static_cast<uint8_t>(row[x] >> 24);
  };
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (alphaAt(x, y)) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  // x1 is still -1 when no pixel was covered; the glyph then keeps only its advance.
  if (x1 >= 0) {
    int w = x1 - x0 + 1, h = y1 - y0 + 1, ax = 0, ay = 0;
    // Place may enlarge or clear the atlas, so pixels are written only afterwards, using the
    // current atlasSize_.
    if (Place(w, h, ax, ay)) {
      std::vector<uint8_t> sub(static_cast<size_t>(w) * h);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          uint8_t a = alphaAt(x0 + x, y0 + y);
          sub[static_cast<size_t>(y) * w + x] = a;
          pixels_[static_cast<size_t>(ay + y) * atlasSize_ + ax + x] = a;
        }
      glBindTexture(GL_TEXTURE_2D, texture_);
      // Rows are tightly packed bytes; with the default alignment of 4, a row 5 wide would be read
      // as 8.
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexSubImage2D(GL_TEXTURE_2D, 0, ax, ay, w, h, GL_RED, GL_UNSIGNED_BYTE, sub.data());
      g.x = ax, g.y = ay, g.w = w, g.h = h;
      // The rendered cell starts at the pen (moved left by a negative bearing) on the line top.
      g.offsetX = static_cast<float>(std::min(0, minx) + x0);
      // Measured from the baseline, downwards positive: a top row of 6 with an ascent of 30 gives
      // -24.
      g.offsetY = static_cast<float>(y0) - ascent;
    }
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return g;
}

// Fills shelves from left to right. In a 512 atlas with shelfX_ at 500, a glyph 20 wide needs 521,
// so a new shelf starts below the tallest glyph of the current one.
bool GlyphCache::Place(int w, int h, int& x, int& y) {
  if (w + kPad > atlasSize_ || h + kPad > atlasSize_) return false;
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (shelfX_ + w + kPad > atlasSize_) {
      shelfY_ += shelfH_ + kPad;
      shelfX_ = 0;
      shelfH_ = 0;
    }
    if (shelfY_ + h + kPad <= atlasSize_) {
      x = shelfX_;
      y = shelfY_;
      shelfX_ += w + kPad;
      shelfH_ = std::max(shelfH_, h);
      return true;
    }
    // Enlarging keeps every glyph, so clearing is left for when the atlas is at its maximum. The
    // loop then tries again with the new space.
    if (atlasSize_ < kMaxAtlas) Grow();
    else Reset();
  }
  return false;
}

void GlyphCache::Grow() {
  int old = atlasSize_;
  atlasSize_ *= 2;
  std::vector<uint8_t> next(static_cast<size_t>(atlasSize_) * atlasSize_, 0);
  // Copied row by row, because the row length has doubled.
  for (int y = 0; y < old; ++y)
    std::copy_n(pixels_.begin() + static_cast<long>(y) * old, old, next.begin() + static_cast<long>(y) * atlasSize_);
  pixels_.swap(next);
  // Glyphs keep their pixel positions; texture coordinates are computed from the current size.
  UploadAll();
}

void GlyphCache::Reset() {
  // Runs while the old glyphs and texture are still intact, the last moment their coordinates are
  // valid.
  if (beforeReset) beforeReset();
  glyphs_.clear();
  std::fill(pixels_.begin(), pixels_.end(), 0);
  shelfX_ = shelfY_ = shelfH_ = 0;
  UploadAll();
}

}  // namespace hb::client
