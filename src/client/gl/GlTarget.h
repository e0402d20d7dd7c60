#pragma once
// An offscreen render target: a colour texture and a depth-stencil buffer of one size.
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace hb::client {

class GlTarget {
 public:
  GlTarget() = default;
  ~GlTarget();
  GlTarget(const GlTarget&) = delete;
  GlTarget& operator=(const GlTarget&) = delete;

  /// (Re)creates the buffers when the size differs; `depth` adds a depth-stencil buffer.
  void Resize(int width, int height, bool depth);
  void Bind() const;
  GLuint texture() const { return color_; }
  int width() const { return width_; }
  int height() const { return height_; }
  /// RGBA8 pixels, top row first.
  std::vector<uint8_t> ReadPixels() const;

 private:
  void Release();
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  bool hasDepth_ = false;
};

/// Reads RGBA8 pixels of the bound read framebuffer, top row first.
std::vector<uint8_t> ReadBoundPixels(int width, int height);

}  // namespace hb::client
