/*
 * Gathers interface shapes as triangles on the CPU and draws them with OpenGL in the order they
 * were added. Rect, Ellipse and Glyph all go through Quad, which appends six vertices and opens a
 * new run whenever the shader variant changes; Flush uploads the vertices once and issues one draw
 * per run. Init has to succeed with a current context before the first Flush, and Begin sets the
 * window size and atlas that Flush uses. Begin drops whatever was not flushed.
 */
#include "client/ui/UiBatch.h"

#include <cstddef>

#include "client/gl/VertexAttribute.h"

namespace hb::client {

namespace {
// Maps window pixels to clip space with y flipped: the top left corner (0, 0) becomes (-1, 1).
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 4) in vec4 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
void main() {
  vUv = aUv;
  vColor = aColor;
  vParams = aParams;
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Params: size (xy), corner radius or ring thickness (z), radial fill (w). Shape uv are pixels
// inside the shape; glyph uv are atlas pixels. KIND (0 rounded rectangle, 1 glyph, 2 ellipse or
// ring) and RADIAL are defined per compiled variant: the software rasteriser runs both sides of a
// branch for every pixel, so one shader for all kinds would pay for the glyph lookup, both shapes'
// distances and the sector's arctangent on every pixel of every shape.
constexpr const char* kFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
uniform sampler2D uAtlas;
out vec4 oColor;
void main() {
#if KIND == 1
  float a = texture(uAtlas, vUv / vec2(textureSize(uAtlas, 0))).r;
#else
  vec2 hs = vParams.xy * 0.5;
  vec2 q = vUv - hs;
#if KIND == 0
  float r = min(vParams.z, min(hs.x, hs.y));
  vec2 d = abs(q) - (hs - vec2(r));
  float dist = length(max(d, vec2(0.0))) + min(max(d.x, d.y), 0.0) - r;
  float a = clamp(0.5 - dist, 0.0, 1.0);
#else
  float rad = min(hs.x, hs.y);
  float len = length(q / max(hs, vec2(0.001))) * rad;
  float a = clamp(0.5 - (len - rad), 0.0, 1.0);
  if (vParams.z > 0.0) a *= clamp(0.5 + (len - (rad - vParams.z)), 0.0, 1.0);
#endif
#if RADIAL
  // Clockwise from twelve o'clock (screen y points down).
  float ang = atan(q.x, -q.y);
  if (ang < 0.0) ang += 6.2831853;
  if (ang > vParams.w * 6.2831853) a = 0.0;
#endif
#endif
  if (a <= 0.0) discard;
  oColor = vec4(vColor.rgb, vColor.a * a);
}
)";
}  // namespace

// The context that created these objects has to be current here; after a failed Init both names
// are still 0 and are skipped.
UiBatch::~UiBatch() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiBatch::Init(std::string* error) {
  for (size_t i = 0; i < programs_.size(); ++i) {
    // The index holds both choices: program 5 is KIND 2 with RADIAL 1, a ring or ellipse with a
    // sector.
    std::string defines = "#define KIND " + std::to_string(i / 2) + "\n#define RADIAL " + std::to_string(i % 2) + "\n";
    // This slot stays unbuilt; Quad never selects it, because it adds the sector bit only for
    // kinds other than 1.
    if (i == kGlyphProgram + 1) continue;  // glyphs have no sector
    if (!programs_[i].Build(kVertex, kFragment, error, defines)) return false;
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array records the buffer bound at this moment along with each attribute, so both
  // have to be bound first. The location numbers match those in kVertex.
  FloatAttribute<Vertex>(0, 2, offsetof(Vertex, x));
  FloatAttribute<Vertex>(1, 2, offsetof(Vertex, u));
  FloatAttribute<Vertex>(2, 4, offsetof(Vertex, r));
  FloatAttribute<Vertex>(4, 4, offsetof(Vertex, p0));
  glBindVertexArray(0);
  return true;
}

void UiBatch::Begin(int width, int height, GLuint atlas) {
  // The vertex shader divides by the size, so a minimised window must not give 0.
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  atlas_ = atlas;
  shapes_ = 0;
  vertices_.clear();
  runs_.clear();
}

void UiBatch::Quad(const ScreenRect& r, float u0, float v0, float u1, float v1, const Color& c, int kind, float p0,
                   float p1, float p2, float p3) {
  // Invisible shapes add no vertices, do not split a run and are not counted.
  if (c.a <= 0.001f || r.w <= 0 || r.h <= 0) return;
  Vertex corners[4] = {{r.x, r.y, u0, v0, c.r, c.g, c.b, c.a, p0, p1, p2, p3},
                       {r.x + r.w, r.y, u1, v0, c.r, c.g, c.b, c.a, p0, p1, p2, p3},
                       {r.x + r.w, r.y + r.h, u1, v1, c.r, c.g, c.b, c.a, p0, p1, p2, p3},
                       {r.x, r.y + r.h, u0, v1, c.r, c.g, c.b, c.a, p0, p1, p2, p3}};
  // Shapes run in order; each run of one kind is one draw with that kind's shader.
  size_t program = static_cast<size_t>(kind) * 2 + (kind != 1 && p3 < 0.999f ? 1 : 0);
  // Only neighbours are merged. Rectangle, glyph, rectangle makes three runs, because joining the
  // two rectangles would change what covers what.
  if (runs_.empty() || runs_.back().program != program) runs_.push_back({program, vertices_.size(), 0});
  // Two triangles that share the diagonal from the top left to the bottom right corner.
  for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(corners[i]);
  runs_.back().count += 6;
  ++shapes_;
}

void UiBatch::Rect(const ScreenRect& r, const Color& c, float cornerRadius, float radialFill) {
  // The texture coordinates run from 0 to the size in pixels, so the shader can measure edge
  // distances in pixels and smooth the border over one pixel.
  Quad(r, 0, 0, r.w, r.h, c, 0, r.w, r.h, cornerRadius, radialFill);
}

void UiBatch::Ellipse(const ScreenRect& r, const Color& c, float ringThickness, float radialFill) {
  Quad(r, 0, 0, r.w, r.h, c, 2, r.w, r.h, ringThickness, radialFill);
}

void UiBatch::Glyph(const ScreenRect& r, const ScreenRect& a, const Color& c) {
  // Atlas pixels are divided by the texture's size only in the shader, so queued glyphs stay right
  // if the atlas grows while they keep their place.
  Quad(r, a.x, a.y, a.x + a.w, a.y + a.h, c, 1, 0, 0, 0, 1);
}

void UiBatch::Flush() {
  if (vertices_.empty()) return;
  // Draws to the window itself. Depth test, culling and blending are left as set here, so later
  // passes have to set their own.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width_, height_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colours are not premultiplied. Alpha has its own factors so that the target's alpha adds up as
  // coverage instead of being multiplied by itself.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  std::array<bool, kPrograms> ready{};
  for (const Run& run : runs_) {
    GlProgram& p = programs_[run.program];
    p.Use();
    // Uniform values stay with their program, so once per program and flush is enough, however
    // many runs use it.
    if (!ready[run.program]) {
      p.Set("uScreen", Vec2{static_cast<float>(width_), static_cast<float>(height_)});
      p.Set("uAtlas", 0);
      ready[run.program] = true;
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
  }
  glBindVertexArray(0);
  // Later shapes start again at vertex 0. The shape count is kept until Begin, so it covers all
  // flushes of a frame.
  vertices_.clear();
  runs_.clear();
}

}  // namespace hb::client
