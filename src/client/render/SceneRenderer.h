#pragma once
// Draws a RenderScene into an offscreen target: lit primitives (forward shading with a light list
// per mesh), transparent meshes back to front, flashlight beams (additive cones) and outlines.
#include <array>
#include <string>

#include "client/gl/GlProgram.h"
#include "client/gl/GlTarget.h"
#include "client/gl/GpuMesh.h"
#include "client/render/RenderScene.h"

namespace hb::client {

class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Compiles the shaders and uploads the meshes; needs a current OpenGL context.
  bool Init(std::string* error);
  void Render(const RenderScene& scene, GlTarget& target);
  /// Draws a rendered view over the whole window framebuffer of width x height, scaled with
  /// bilinear filtering (one textured triangle, which the software rasteriser copies cheaply).
  void Present(const GlTarget& view, int width, int height);

  struct Stats {
    int meshesDrawn = 0, meshesCulled = 0, lights = 0, beams = 0, outlines = 0;
    /// Lights shaded per drawn mesh, summed over the meshes (the per-pixel light loops' lengths).
    int meshLights = 0;
  };
  const Stats& stats() const { return stats_; }

 private:
  struct Frame;
  /// A light as the lit shader takes it (see the shader's uLight arrays).
  struct PackedLight {
    std::array<float, 4> pos, color, dir;
  };
  void PackLights(const std::vector<LightItem>& lights);
  void SetLights(GlProgram& p, const std::vector<int>& lights);
  void DrawMeshes(const Frame& f, const std::vector<const DrawItem*>& items);
  void DrawBeams(const Frame& f, const std::vector<BeamItem>& beams);
  void DrawOutlines(const Frame& f, const std::vector<const DrawItem*>& items, GlTarget& target);
  void SetMeshUniforms(GlProgram& p, const DrawItem& d);

  std::array<GpuMesh, 5> meshes_;
  GpuMesh cone_;
  /// The lit shader, one variant per surface pattern and light count: 0 to kCountedLights - 1
  /// lights unrolled, and at kCountedLights a loop for any count.
  static constexpr size_t kPatternVariants = static_cast<size_t>(Pattern::Bricks) + 1;
  static constexpr size_t kCountedLights = 5;
  std::array<std::array<GlProgram, kCountedLights + 1>, kPatternVariants> lit_;
  bool BuildLit(size_t pattern, size_t lights, std::string* error);
  /// The variant for a pattern and light count, built on first use (the counted one if that fails).
  GlProgram& Lit(size_t pattern, size_t lights);
  GlProgram flat_, beam_, outline_, copy_;
  GLuint emptyVao_ = 0;
  GlTarget mask_;
  std::vector<LightItem> frameLights_;
  std::vector<PackedLight> packedLights_;
  Stats stats_;
};

}  // namespace hb::client
