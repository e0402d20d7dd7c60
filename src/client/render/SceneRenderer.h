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

  struct Stats {
    int meshesDrawn = 0, meshesCulled = 0, lights = 0, beams = 0, outlines = 0;
    /// Lights shaded per drawn mesh, summed over the meshes (the per-pixel light loops' lengths).
    int meshLights = 0;
  };
  const Stats& stats() const { return stats_; }

 private:
  struct Frame;
  void UploadLights(const std::vector<LightItem>& lights);
  void DrawMeshes(const Frame& f, const std::vector<const DrawItem*>& items);
  void DrawBeams(const Frame& f, const std::vector<BeamItem>& beams);
  void DrawOutlines(const Frame& f, const std::vector<const DrawItem*>& items, GlTarget& target);
  void SetMeshUniforms(GlProgram& p, const DrawItem& d);

  std::array<GpuMesh, 5> meshes_;
  GpuMesh cone_;
  /// The lit shader, one variant per surface pattern.
  static constexpr size_t kPatternVariants = static_cast<size_t>(Pattern::Bricks) + 1;
  std::array<GlProgram, kPatternVariants> lit_;
  GlProgram flat_, beam_, outline_;
  GLuint lightBuffer_ = 0, emptyVao_ = 0;
  GlTarget mask_;
  std::vector<LightItem> frameLights_;
  Stats stats_;
};

}  // namespace hb::client
