/*
 * Draws one 3D frame into a target and copies it to the window. Render picks and packs the lights,
 * culls meshes by frustum, fog and walls, then draws opaque meshes, transparent ones, beams and
 * outlines in that order, setting blend and depth state between passes. Light indices chosen per
 * mesh refer to frameLights_ and packedLights_ alike, so the two must stay in step. Init has to
 * succeed first, since it makes the shaders, meshes and vertex array that the passes use, and a
 * current GL context is needed throughout.
 */
#include "client/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "client/render/LightSelection.h"
#include "client/render/SceneShaders.h"
#include "engine/math/Mathf.h"

namespace hb::client {

namespace {

Vec3 Column(const Mat4& m, int c) { return {m.at(0, c), m.at(1, c), m.at(2, c)}; }

// Inverse transpose of the model's 3x3 part, column-major, for transforming normals.
std::array<float, 9> NormalMatrix(const Mat4& m) {
  Vec3 a = Column(m, 0), b = Column(m, 1), c = Column(m, 2);
  // Each cross product is perpendicular to two of the axes, which makes these the inverse's rows
  // before the division by the determinant.
  Vec3 r0 = Cross(b, c), r1 = Cross(c, a), r2 = Cross(a, b);
  float det = Dot(a, r0);
  // A model flattened to no volume has no inverse; its normals become zero instead of infinite.
  float inv = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
  // The inverse's rows are r0, r1, r2 (over det); its transpose has them as columns.
  return {r0.x * inv, r0.y * inv, r0.z * inv, r1.x * inv, r1.y * inv, r1.z * inv, r2.x * inv, r2.y * inv, r2.z * inv};
}

Vec3 Linear(const Color& c) { return {c.r, c.g, c.b}; }
// Applies a 1/2.2 gamma: 0.05 becomes about 0.26. Negative channels are raised to 0 first, as pow
// would return NaN for them.
Vec3 Encoded(Vec3 c) {
  auto e = [](float v) { return std::pow(std::max(v, 0.0f), 1.0f / 2.2f); };
  return {e(c.x), e(c.y), e(c.z)};
}

struct Sphere {
  Vec3 centre;
  float radius;
};
// The world box around a mesh's unit cube.
std::pair<Vec3, Vec3> WorldBox(const DrawItem& d) {
  Vec3 c = d.model.MultiplyPoint({0, 0, 0});
  Vec3 a = Column(d.model, 0), b = Column(d.model, 1), e = Column(d.model, 2);
  // Adding the axes' absolute parts covers any rotation: a cube of side 2 turned 45 degrees about
  // Y gets a half width of 0.5 * (1.414 + 1.414) = 1.414.
  Vec3 half{0.5f * (std::fabs(a.x) + std::fabs(b.x) + std::fabs(e.x)), 0.5f * (std::fabs(a.y) + std::fabs(b.y) + std::fabs(e.y)),
            0.5f * (std::fabs(a.z) + std::fabs(b.z) + std::fabs(e.z))};
  return {c - half, c + half};
}

// The radius is half the cube's diagonal when the axes are perpendicular; an unscaled mesh gets
// 0.5 * sqrt(3) = 0.866.
Sphere Bounds(const DrawItem& d) {
  Vec3 a = Column(d.model, 0), b = Column(d.model, 1), c = Column(d.model, 2);
  return {d.model.MultiplyPoint({0, 0, 0}), 0.5f * std::sqrt(a.SqrMagnitude() + b.SqrMagnitude() + c.SqrMagnitude())};
}

// The six clip planes of a view-projection matrix, each (normal, distance), pointing inwards.
std::array<std::array<float, 4>, 6> FrustumPlanes(const Mat4& vp) {
  std::array<std::array<float, 4>, 6> planes{};
  for (int i = 0; i < 3; ++i)
    for (int s = 0; s < 2; ++s) {
      float sign = s == 0 ? 1.0f : -1.0f;
      auto& p = planes[static_cast<size_t>(i * 2 + s)];
      // A point is inside when -w <= x <= w, and likewise for y and z. Row 3 plus row i tests the
      // lower side, row 3 minus row i the upper one.
      for (int c = 0; c < 4; ++c) p[static_cast<size_t>(c)] = vp.at(3, c) + sign * vp.at(i, c);
      // Scaling to a unit normal turns the plane's result into a world distance, which Visible can
      // compare with a radius.
      float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
      for (float& v : p) v /= std::max(len, 1e-12f);
    }
  return planes;
}

// A sphere wholly behind one plane is out. One just beyond a corner of the frustum may still pass,
// which costs a draw but loses no mesh.
bool Visible(const std::array<std::array<float, 4>, 6>& planes, const Sphere& s) {
  for (const auto& p : planes)
    if (p[0] * s.centre.x + p[1] * s.centre.y + p[2] * s.centre.z + p[3] < -s.radius) return false;
  return true;
}

// How far the camera sees before the fog covers everything: exp(-(density * d)^2) falls below
// 1/512 (under half a step of an 8-bit channel) at d = sqrt(ln 512) / density.
float SeenDistance(const Environment& env) {
  if (!env.fog || env.fogDensity <= 0) return std::numeric_limits<float>::infinity();
  // A density of 0.05 gives about 50 units.
  return 2.4977f / env.fogDensity;
}

// Behind the level's walls as seen from the camera.
bool Hidden(const RenderScene& scene, const content::OccluderGrid::View& view, const DrawItem& d) {
  if (!scene.occluders) return false;
  auto [lo, hi] = WorldBox(d);
  return !scene.occluders->Sees(view, lo, hi);
}

// The window-pixel rectangle (x0, y0, x1, y1; y up) a mesh's unit cube covers in a view of
// width x height, or the whole view when a corner lies behind the camera.
std::array<int, 4> PixelBounds(const Mat4& vp, const DrawItem& d, int width, int height) {
  std::array<int, 4> whole{0, 0, width, height};
  // Starts inside out, at opposite screen edges. Corners beyond an edge are clamped at the end, so
  // no wider start is needed.
  float x0 = 1, y0 = 1, x1 = -1, y1 = -1;
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of `corner` pick the signs: corner 5 is (+, -, +).
    Vec3 p = d.model.MultiplyPoint({corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f});
    float clip[4];
    for (int i = 0; i < 4; ++i) clip[i] = vp.at(i, 0) * p.x + vp.at(i, 1) * p.y + vp.at(i, 2) * p.z + vp.at(i, 3);
    // Dividing by a w of zero or less would blow up or mirror the corner, so the bounds give up
    // and cover the whole view.
    if (clip[3] <= 1e-4f) return whole;
    float nx = clip[0] / clip[3], ny = clip[1] / clip[3];
    x0 = std::min(x0, nx), y0 = std::min(y0, ny), x1 = std::max(x1, nx), y1 = std::max(y1, ny);
  }
  auto px = [](float ndc, int size) { return static_cast<int>(std::floor((Clamp(ndc, -1.0f, 1.0f) * 0.5f + 0.5f) * static_cast<float>(size))); };
  // The + 1 makes the right and top edges exclusive. They can land one past the view (1281 for a
  // width of 1280), so the caller must clamp them.
  return {px(x0, width), px(y0, height), px(x1, width) + 1, px(y1, height) + 1};
}

// The lit shader's light arrays hold 16 lights.
static_assert(kMaxLightsPerDraw == 16);

}  // namespace

// Values fixed for the whole frame, worked out once in Render and read by the passes.
struct SceneRenderer::Frame {
  Mat4 viewProj;
  const content::OccluderGrid* occluders = nullptr;
  Vec3 cameraPos;
  Vec3 ambient;
  Color fog;  // rgb colour, a density (0: off)
};

SceneRenderer::~SceneRenderer() {
  // The GL context must still be current here.
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool SceneRenderer::Init(std::string* error) {
  // The counted variants now, which shows whether the lit shader compiles; fixed counts on first use.
  for (size_t i = 0; i < kPatternVariants; ++i)
    if (!BuildLit(i, kCountedLights, error)) return false;
  if (!flat_.Build(shaders::kMeshVertex, shaders::kFlatFragment, error)) return false;
  if (!beam_.Build(shaders::kBeamVertex, shaders::kBeamFragment, error)) return false;
  if (!outline_.Build(shaders::kFullscreenVertex, shaders::kOutlineFragment, error)) return false;
  if (!copy_.Build(shaders::kFullscreenVertex, shaders::kCopyFragment, error)) return false;
  for (Primitive p : {Primitive::Box, Primitive::Sphere, Primitive::Capsule, Primitive::Cylinder, Primitive::Quad})
    meshes_[static_cast<size_t>(p)].Upload(BuildPrimitive(p));
  cone_.Upload(BuildCone());
  // A core profile refuses to draw without a vertex array bound, even when the full-screen passes
  // read no vertex attributes.
  glGenVertexArrays(1, &emptyVao_);
  return true;
}

// Packs a light into three vec4s, using the fourth components for the falloff: pos.w holds 1 /
// range^2 (0 for directional lights), dir.w and color.w the spot cone's scale and offset. Order
// follows `lights`, so an index means the same light in both lists.
void SceneRenderer::PackLights(const std::vector<LightItem>& lights) {
  packedLights_.assign(lights.size(), {});
  for (size_t i = 0; i < lights.size(); ++i) {
    const LightItem& l = lights[i];
    PackedLight& p = packedLights_[i];
    Vec3 d = l.direction.Normalized();
    // Keeps the division below finite for a range of 0.
    float range = std::max(l.range, 0.001f);
    bool directional = l.type == Light::Type::Directional;
    p.pos = {l.position.x, l.position.y, l.position.z, directional ? 0.0f : 1.0f / (range * range)};
    p.color = {l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity, 0.0f};
    p.dir = {d.x, d.y, d.z, 0.0f};
    if (l.type == Light::Type::Spot) {
      // The cone fades in over the outer 35% of its cosine range: t = (cos - edge) / width.
      float edge = std::cos(Clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad);
      float scale = 1.0f / (0.35f * (1.0f - edge));
      p.dir[3] = scale;
      p.color[3] = -edge * scale;
    }
  }
}

void SceneRenderer::SetLights(GlProgram& p, const std::vector<int>& lights) {
  std::array<std::array<float, 4>, kMaxLightsPerDraw> pos{}, color{}, dir{};
  // Extra indices beyond the arrays' size are dropped, the weakest ones when the list comes from
  // SelectLights.
  size_t count = std::min(lights.size(), static_cast<size_t>(kMaxLightsPerDraw));
  for (size_t i = 0; i < count; ++i) {
    const PackedLight& l = packedLights_[static_cast<size_t>(lights[i])];
    pos[i] = l.pos, color[i] = l.color, dir[i] = l.dir;
  }
  p.Set("uLightCount", static_cast<int>(count));
  // Old array contents may stay behind, since the count of 0 has already been sent.
  if (count == 0) return;
  auto n = static_cast<GLsizei>(count);
  glUniform4fv(p.Location("uLightPos"), n, pos[0].data());
  glUniform4fv(p.Location("uLightColor"), n, color[0].data());
  glUniform4fv(p.Location("uLightDir"), n, dir[0].data());
}

bool SceneRenderer::BuildLit(size_t pattern, size_t lights, std::string* error) {
  // LIGHTS is the exact number for a fixed variant and -1 for the counted one, which goes by
  // uLightCount. The defines are part of the shader source, so each pair is a program of its own.
  std::string defines = "#define PATTERN " + std::to_string(pattern) + "\n#define LIGHTS " +
                        (lights == kCountedLights ? std::string("-1") : std::to_string(lights)) + "\n";
  return lit_[pattern][lights].Build(shaders::kMeshVertex, shaders::kMeshFragment, error, defines);
}

GlProgram& SceneRenderer::Lit(size_t pattern, size_t lights) {
  // Light counts from kCountedLights upwards share the counted variant, stored in the last slot
  // used.
  size_t variant = std::min(lights, kCountedLights);
  GlProgram& p = lit_[pattern][variant];
  // An id of 0 means not built yet, so the first use compiles it. If that fails, the counted
  // variant from Init takes over and the mesh is still drawn.
  if (p.id() == 0 && (variant == kCountedLights || !BuildLit(pattern, variant, nullptr))) return lit_[pattern][kCountedLights];
  return p;
}

// The program must already be in use, as glUniform calls act on the current one. The lit and mask
// passes share this, which gives a mesh the same placement inputs in both.
void SceneRenderer::SetMeshUniforms(GlProgram& p, const DrawItem& d) {
  p.Set("uModel", d.model);
  glUniformMatrix3fv(p.Location("uNormalMat"), 1, GL_FALSE, NormalMatrix(d.model).data());
  p.Set("uExtent", d.extent);
  p.Set("uSqueeze", d.primitive == Primitive::Capsule ? CapsuleSqueeze(d.extent) : 1.0f);
}

void SceneRenderer::Render(const RenderScene& scene, GlTarget& target) {
  stats_ = {};
  const CameraView& cam = scene.camera;
  const Environment& env = scene.environment;
  // A target of zero height would otherwise divide by zero.
  float aspect = static_cast<float>(target.width()) / static_cast<float>(std::max(1, target.height()));
  Frame f;
  // Read from right to left: world to camera, then camera to clip space.
  f.viewProj = Mat4::Perspective(cam.fieldOfView, aspect, cam.nearClip, cam.farClip) * Mat4::View(cam.position, cam.rotation);
  f.cameraPos = cam.position;
  f.occluders = scene.occluders;
  f.ambient = env.ambient;
  f.fog = env.fog ? Color(env.fogColor.x, env.fogColor.y, env.fogColor.z, env.fogDensity) : Color(0, 0, 0, 0);

  target.Bind();
  // With fog on, the background takes the fog's colour, so meshes dropped beyond SeenDistance
  // leave no visible hole. glClearColor bypasses the shaders, hence the gamma here.
  Vec3 clear = Encoded(env.fog ? env.fogColor : env.clearColor);
  glClearColor(clear.x, clear.y, clear.z, 1);
  // Clearing depth obeys the depth mask, which is why the mask is switched back on after the
  // beams.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);  // the meshes' front faces, seen through the left-handed view

  frameLights_ = FrameLights(scene.lights, cam.position);
  stats_.lights = static_cast<int>(frameLights_.size());
  PackLights(frameLights_);

  auto planes = FrustumPlanes(f.viewProj);
  float seen = SeenDistance(env);
  content::OccluderGrid::View view;
  // Worked out once per frame and reused by Hidden for the meshes below.
  if (scene.occluders) view = scene.occluders->CellsSeenFrom(cam.position);
  std::vector<const DrawItem*> opaque, transparent, outlined;
  for (const DrawItem& d : scene.draws) {
    // Collected ahead of the tests below, so a mesh that is fully transparent or behind a wall
    // still gets its outline.
    if (d.outlineWidth > 0) outlined.push_back(&d);
    if (d.color.a <= 0.001f && d.emission == Color::Black()) continue;
    Sphere s = Bounds(d);
    // The cheap sphere tests run first; the walls are asked only about meshes that pass them.
    // Subtracting the radius keeps a mesh whose near side still shows through the fog.
    if (!Visible(planes, s) || Distance(s.centre, cam.position) - s.radius > seen || Hidden(scene, view, d)) {
      ++stats_.meshesCulled;
      continue;
    }
    (d.color.a < 0.999f ? transparent : opaque).push_back(&d);
  }
  auto nearer = [&](const DrawItem* a, const DrawItem* b) {
    return Distance(Bounds(*a).centre, cam.position) < Distance(Bounds(*b).centre, cam.position);
  };
  // Opaque meshes front to back, so the depth test rejects hidden pixels before they are shaded;
  // transparent ones back to front, so they blend over what lies behind them.
  std::stable_sort(opaque.begin(), opaque.end(), nearer);
  std::stable_sort(transparent.begin(), transparent.end(), [&](const DrawItem* a, const DrawItem* b) { return nearer(b, a); });

  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  DrawMeshes(f, opaque);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent meshes and beams are still hidden by opaque ones but write no depth, so they
  // cannot cut out what is drawn after them.
  glDepthMask(GL_FALSE);
  DrawMeshes(f, transparent);
  DrawBeams(f, scene.beams);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Comes last because it binds other targets and switches depth testing and culling off.
  if (!outlined.empty()) DrawOutlines(f, outlined, target);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
}

void SceneRenderer::Present(const GlTarget& view, int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The window's size may differ from the view's; the viewport decides how far the copy is
  // stretched.
  glViewport(0, 0, width, height);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  copy_.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, view.texture());
  copy_.Set("uView", 0);
  glBindVertexArray(emptyVao_);
  // One triangle is drawn without vertex buffers; the vertex shader has just the vertex number to
  // place it by.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

void SceneRenderer::DrawMeshes(const Frame& f, const std::vector<const DrawItem*>& items) {
  if (items.empty()) return;
  // A program keeps its uniforms while others are in use, so the frame's values are sent once per
  // variant and call, not once per mesh.
  std::vector<const GlProgram*> ready;  // the variants given this frame's uniforms
  GlProgram* current = nullptr;
  // Neither on nor off, so the first mesh sets culling whatever state came before.
  int cull = -1;
  for (const DrawItem* d : items) {
    Sphere s = Bounds(*d);
    std::function<bool(int)> unblocked;
    if (f.occluders) {
      auto box = WorldBox(*d);
      // `box` is captured by value because the function is called after this block has ended.
      unblocked = [&, box](int i) {
        const LightItem& l = frameLights_[static_cast<size_t>(i)];
        // Directional lights have no position to trace from and are not blocked by walls.
        return l.type == Light::Type::Directional || f.occluders->Sees(l.position, box.first, box.second);
      };
    }
    // The list's length also picks the shader variant below, so a mesh with three lights can use
    // one compiled for three.
    std::vector<int> lights = SelectLights(frameLights_, s.centre, s.radius, kMaxLightsPerDraw, &d->model, unblocked);
    // A pattern value past the last variant uses the last one, which keeps the array index in
    // range.
    size_t pattern = std::min(static_cast<size_t>(d->pattern), kPatternVariants - 1);
    GlProgram& p = Lit(pattern, lights.size());
    if (&p != current) {
      p.Use();
      current = &p;
      if (std::find(ready.begin(), ready.end(), &p) == ready.end()) {
        p.Set("uViewProj", f.viewProj);
        p.Set("uAmbient", f.ambient);
        p.Set("uCameraPos", f.cameraPos);
        p.Set("uFog", f.fog);
        ready.push_back(&p);
      }
    }
    SetLights(p, lights);
    stats_.meshLights += static_cast<int>(lights.size());
    SetMeshUniforms(p, *d);
    p.Set("uColor", d->color);
    p.Set("uEmission", Linear(d->emission));
    p.Set("uPatternScale", d->patternScale);
    // Quads are seen from both sides; closed meshes only from outside.
    int wantCull = d->primitive == Primitive::Quad ? 0 : 1;
    if (wantCull != cull) {
      if (wantCull) glEnable(GL_CULL_FACE);
      else glDisable(GL_CULL_FACE);
      cull = wantCull;
    }
    meshes_[static_cast<size_t>(d->primitive)].Draw();
    ++stats_.meshesDrawn;
  }
}

void SceneRenderer::DrawBeams(const Frame& f, const std::vector<BeamItem>& beams) {
  if (beams.empty()) return;
  beam_.Use();
  beam_.Set("uViewProj", f.viewProj);
  beam_.Set("uCameraPos", f.cameraPos);
  beam_.Set("uFog", f.fog);
  // Light is added to what is already there. Sums do not depend on order, so the beams need no
  // sorting.
  glBlendFunc(GL_ONE, GL_ONE);
  glDisable(GL_CULL_FACE);  // seen from inside when the beam comes from the viewer's own hand
  for (const BeamItem& b : beams) {
    float length = std::max(b.length, 0.01f);
    // The scale stays at one because length and radius travel as uniforms of their own.
    beam_.Set("uModel", Mat4::TRS(b.position, b.rotation, Vec3::One()));
    beam_.Set("uLength", length);
    // Length 6 and angle 40 give 6 * tan(20 degrees) = 2.18. Capping the angle at 170 keeps the
    // tangent finite.
    beam_.Set("uRadius", length * std::tan(Clamp(b.angle, 1.0f, 170.0f) * 0.5f * kDeg2Rad));
    beam_.Set("uColor", Linear(b.color) * b.intensity);
    cone_.Draw();
    ++stats_.beams;
  }
  // Puts back the blend function that Render set for transparent meshes.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Works in two passes: the meshes go into a mask as flat outline colours, then a full-screen
// triangle samples that mask around each pixel and draws the rims into the target.
void SceneRenderer::DrawOutlines(const Frame& f, const std::vector<const DrawItem*>& items, GlTarget& target) {
  mask_.Resize(target.width(), target.height(), false);
  mask_.Bind();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  // Outlines show through walls, so a downed team-mate can be found behind them.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  flat_.Use();
  flat_.Set("uViewProj", f.viewProj);
  float maxWidth = 0;
  // Only pixels near an outlined mesh can take an outline: the composite pass is clipped to them.
  int x0 = target.width(), y0 = target.height(), x1 = 0, y1 = 0;
  for (const DrawItem* d : items) {
    float width = Clamp(d->outlineWidth, 1.0f, 32.0f);
    maxWidth = std::max(maxWidth, width);
    auto b = PixelBounds(f.viewProj, *d, target.width(), target.height());
    x0 = std::min(x0, b[0]), y0 = std::min(y0, b[1]), x1 = std::max(x1, b[2]), y1 = std::max(y1, b[3]);
    SetMeshUniforms(flat_, *d);
    // Alpha carries the width as a share of 32, the clamp's upper limit: 8 pixels become 0.25. The
    // two numbers must change together.
    flat_.Set("uColor", d->outlineColor.WithAlpha(width / 32.0f));
    meshes_[static_cast<size_t>(d->primitive)].Draw();
    ++stats_.outlines;
  }
  // The mask was bound for drawing until now; it has to stop being the target before it is read as
  // a texture.
  target.Bind();
  outline_.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, mask_.texture());
  outline_.Set("uMask", 0);
  std::array<float, shaders::kOutlineTaps * 3> taps{};
  // Three rings of 12 points fill 36 taps, so kOutlineTaps must not be smaller. A widest outline
  // of 9 pixels puts the rings at 3, 6 and 9.
  for (int ring = 1, t = 0; ring <= 3; ++ring) {
    float r = maxWidth * static_cast<float>(ring) / 3.0f;
    for (int i = 0; i < 12; ++i, ++t) {
      // Steps of 30 degrees, with each ring turned about 15 degrees further so that its taps fall
      // between those of the ring before.
      float a = static_cast<float>(i) * 0.5235988f + static_cast<float>(ring) * 0.26f;
      // Offsets are fractions of the mask's size, as texture coordinates need; the third value
      // keeps the radius in pixels.
      taps[static_cast<size_t>(t * 3)] = std::cos(a) * r / static_cast<float>(target.width());
      taps[static_cast<size_t>(t * 3 + 1)] = std::sin(a) * r / static_cast<float>(target.height());
      taps[static_cast<size_t>(t * 3 + 2)] = r;
    }
  }
  glUniform3fv(outline_.Location("uTaps"), shaders::kOutlineTaps, taps.data());
  // Rims lie outside the meshes, so the rectangle grows by the widest outline plus a pixel, then
  // is cut to the target.
  int pad = static_cast<int>(std::ceil(maxWidth)) + 1;
  x0 = std::max(0, x0 - pad), y0 = std::max(0, y0 - pad);
  x1 = std::min(target.width(), x1 + pad), y1 = std::min(target.height(), y1 + pad);
  if (x1 <= x0 || y1 <= y0) return;
  glEnable(GL_SCISSOR_TEST);
  glScissor(x0, y0, x1 - x0, y1 - y0);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Left on, the scissor would also clip the next frame's clears.
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace hb::client
