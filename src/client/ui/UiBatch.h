#pragma once
// Collects the interface's 2D shapes (rounded rectangles, ellipses and rings, glyphs) into one
// vertex buffer and draws them in order, in window pixels (y down): one draw per run of shapes
// that share a shader variant.
#include <epoxy/gl.h>

#include <array>
#include <string>
#include <vector>

#include "client/gl/GlProgram.h"
#include "engine/ui/RectTransform.h"

namespace hb::client {

class UiBatch {
 public:
  UiBatch() = default;
  ~UiBatch();
  UiBatch(const UiBatch&) = delete;
  UiBatch& operator=(const UiBatch&) = delete;

  bool Init(std::string* error);
  /// Starts a frame for a window of this size; `atlas` is the glyph texture.
  void Begin(int width, int height, GLuint atlas);
  /// A rectangle with rounded corners; `radialFill` below 1 keeps only a clockwise sector from the top.
  void Rect(const ScreenRect& r, const Color& c, float cornerRadius = 0, float radialFill = 1);
  /// An ellipse filling the rectangle, or a ring of that thickness in pixels.
  void Ellipse(const ScreenRect& r, const Color& c, float ringThickness = 0, float radialFill = 1);
  /// A glyph: `atlasRect` in atlas pixels.
  void Glyph(const ScreenRect& r, const ScreenRect& atlasRect, const Color& c);
  /// Draws what has been collected (the atlas may change between flushes).
  void Flush();
  void End() { Flush(); }
  int shapesThisFrame() const { return shapes_; }

 private:
  struct Vertex {
    float x, y, u, v;
    float r, g, b, a;
    float p0, p1, p2, p3;
  };
  void Quad(const ScreenRect& r, float u0, float v0, float u1, float v1, const Color& c, int kind, float p0,
            float p1, float p2, float p3);

  struct Run {
    size_t program, first, count;
  };
  /// Shader variants: kind * 2 + 1 for a shape with a sector cut out (glyphs have none).
  static constexpr size_t kPrograms = 6, kGlyphProgram = 2;
  std::array<GlProgram, kPrograms> programs_;
  std::vector<Run> runs_;
  GLuint vao_ = 0, vbo_ = 0, atlas_ = 0;
  std::vector<Vertex> vertices_;
  int width_ = 1, height_ = 1, shapes_ = 0;
};

}  // namespace hb::client
