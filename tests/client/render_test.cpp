// The 3D renderer on hand-made scenes: lights reach what they should, outlines ring their
// object, the flashlight beam glows and fades, fog swallows distance, patterns shade surfaces.
#include <gtest/gtest.h>

#include "client/render/SceneRenderer.h"
#include "client_fixture.h"

namespace hb::client {
namespace {

using testing::Luma;
using testing::MeanLuma;

struct RenderTest : testing::ClientTest {
  GlTarget target;
  RenderScene scene;
  void SetUp() override {
    testing::ClientTest::SetUp();
    if (!client) return;
    target.Resize(400, 250, true);
    scene.environment.ambient = {0, 0, 0};
    scene.environment.clearColor = {0, 0, 0};
    scene.camera.position = {0, 0, -5};
  }
  DrawItem& Add(Primitive p, Vec3 at, Vec3 size, Color c = Color::White()) {
    DrawItem d;
    d.primitive = p;
    d.model = Mat4::TRS(at, Quat::Identity(), size);
    d.extent = size;
    d.color = c;
    scene.draws.push_back(d);
    return scene.draws.back();
  }
  Image Draw() {
    client->sceneRenderer().Render(scene, target);
    return {target.width(), target.height(), target.ReadPixels()};
  }
  // Where a world point lands in the target (camera at the origin's -Z looking +Z).
  Vec2 Project(Vec3 p) {
    Mat4 vp = Mat4::Perspective(scene.camera.fieldOfView, 400.0f / 250.0f, scene.camera.nearClip, scene.camera.farClip) *
              Mat4::View(scene.camera.position, scene.camera.rotation);
    Vec3 ndc = vp.MultiplyPoint(p);
    return {(ndc.x + 1) * 0.5f * 400, (1 - ndc.y) * 0.5f * 250};
  }
  static const uint8_t* At(const Image& img, Vec2 p) {
    return &img.rgba[(static_cast<size_t>(p.y) * img.width + static_cast<size_t>(p.x)) * 4];
  }
};

TEST_F(RenderTest, PointLightsLightWithinTheirRangeOnly) {
  Add(Primitive::Box, {-2, 0, 0}, {1.5f, 1.5f, 0.2f});
  Add(Primitive::Box, {2, 0, 0}, {1.5f, 1.5f, 0.2f});
  scene.lights.push_back({.position = {-2, 0, -1}, .intensity = 2, .range = 3});
  Image img = Draw();
  EXPECT_GT(Luma(At(img, Project({-2, 0, -0.1f}))), 100);
  EXPECT_LT(Luma(At(img, Project({2, 0, -0.1f}))), 3) << "out of the lamp's range, with no ambient light";
  EXPECT_EQ(client->sceneRenderer().stats().meshesDrawn, 2);
}

TEST_F(RenderTest, ACorridorOfManyLampsLightsEverySegment) {
  // 24 floor segments seen from above, each under its own lamp: more lamps than one mesh may
  // use, all of them in one frame.
  scene.camera.position = {0, 30, 0};
  scene.camera.rotation = Quat::Euler(90, 0, 0);
  scene.camera.fieldOfView = 90;
  for (int i = 0; i < 24; ++i) {
    float x = -23 + 2.0f * static_cast<float>(i);
    Add(Primitive::Box, {x, 0, 0}, {1.8f, 0.1f, 4});
    scene.lights.push_back({.position = {x, 1.2f, 0}, .intensity = 1.5f, .range = 2.5f});
  }
  Image img = Draw();
  for (int i = 0; i < 24; ++i) {
    float x = -23 + 2.0f * static_cast<float>(i);
    EXPECT_GT(Luma(At(img, Project({x, 0.05f, 0}))), 60) << "segment " << i;
  }
  EXPECT_EQ(client->sceneRenderer().stats().lights, 24);
}

TEST_F(RenderTest, SpotLightsLightInsideTheirConeOnly) {
  scene.camera.position = {0, 6, -6};
  scene.camera.rotation = Quat::Euler(45, 0, 0);
  Add(Primitive::Box, {0, -0.05f, 0}, {10, 0.1f, 10});
  scene.lights.push_back({.type = Light::Type::Spot, .position = {-2, 3, 0}, .direction = {0, -1, 0}, .intensity = 3,
                          .range = 6, .spotAngle = 30});
  Image img = Draw();
  EXPECT_GT(Luma(At(img, Project({-2, 0, 0}))), 100) << "under the spot";
  EXPECT_LT(Luma(At(img, Project({1, 0, 0}))), 3) << "beside its cone";
}

TEST_F(RenderTest, OutlinesRingTheirObjectEvenBehindWalls) {
  DrawItem& figure = Add(Primitive::Capsule, {0, 0, 2}, {0.8f, 2, 0.8f}, Color(0.1f, 0.1f, 0.1f));
  figure.outlineWidth = 4;
  figure.outlineColor = Color(1, 0, 0);
  Add(Primitive::Box, {-1.5f, 0, 0}, {1.6f, 3, 0.1f}, Color(0.2f, 0.2f, 0.2f));  // hides the figure's left side
  scene.environment.ambient = {1, 1, 1};
  Image img = Draw();
  auto red = [&](Vec2 p) {
    const uint8_t* c = At(img, p);
    return c[0] > 200 && c[1] < 60 && c[2] < 60;
  };
  Vec2 centre = Project({0, 0, 2});
  EXPECT_FALSE(red(centre)) << "the inside keeps its own colour";
  // Walk right from the centre: past the silhouette comes the outline, then nothing.
  int first = -1, last = -1;
  for (int x = static_cast<int>(centre.x); x < 400; ++x)
    if (red({static_cast<float>(x), centre.y})) {
      if (first < 0) first = x;
      last = x;
    }
  ASSERT_GE(first, 0) << "no outline right of the figure";
  EXPECT_GE(last - first + 1, 2);
  EXPECT_LE(last - first + 1, 6);
  bool leftOutline = false;
  for (int x = static_cast<int>(centre.x); x > 0; --x) leftOutline |= red({static_cast<float>(x), centre.y});
  EXPECT_TRUE(leftOutline) << "the outline shows through the wall in front";
}

TEST_F(RenderTest, TheBeamGlowsSoftlyAndFadesAlongItsLength) {
  scene.camera.position = {0, 0, -8};
  BeamItem beam;
  beam.position = {-4, 0, 0};
  beam.rotation = Quat::LookRotation({1, 0, 0});
  beam.length = 8;
  beam.angle = 30;
  beam.intensity = 0.6f;
  scene.beams.push_back(beam);
  Image img = Draw();
  float nearSource = Luma(At(img, Project({-3, 0, 0})));
  float farEnd = Luma(At(img, Project({2.5f, 0, 0})));
  float beside = Luma(At(img, Project({-1, 2.5f, 0})));
  EXPECT_GT(nearSource, 40);
  EXPECT_GT(nearSource, farEnd + 20) << "fades with distance";
  EXPECT_LT(beside, 2) << "nothing outside the cone";
  EXPECT_EQ(client->sceneRenderer().stats().beams, 1);
}

TEST_F(RenderTest, FogSwallowsDistantObjects) {
  scene.environment.ambient = {1, 1, 1};
  scene.environment.fog = true;
  scene.environment.fogColor = {0, 0, 0};
  scene.environment.fogDensity = 0.08f;
  Add(Primitive::Box, {-1, 0, -2}, {1, 1, 1});
  Add(Primitive::Box, {6, 0, 20}, {3, 3, 3});
  Image img = Draw();
  float nearBox = Luma(At(img, Project({-1, 0, -2.5f})));
  float farBox = Luma(At(img, Project({6, 0, 18.5f})));
  EXPECT_GT(nearBox, 200);
  EXPECT_LT(farBox, 60);
}

TEST_F(RenderTest, PatternsShadeTheSurfaceAndPlainStaysFlat) {
  scene.environment.ambient = {1, 1, 1};
  DrawItem& checker = Add(Primitive::Quad, {-1.3f, 0, 0}, {2, 2, 1});
  checker.pattern = Pattern::Checker;
  Add(Primitive::Quad, {1.3f, 0, 0}, {2, 2, 1});
  Image img = Draw();
  auto spread = [&](float cx) {
    float lo = 255, hi = 0;
    for (float y = -0.8f; y <= 0.8f; y += 0.1f)
      for (float x = -0.8f; x <= 0.8f; x += 0.1f) {
        float l = Luma(At(img, Project({cx + x, y, 0})));
        lo = std::min(lo, l), hi = std::max(hi, l);
      }
    return hi - lo;
  };
  EXPECT_GT(spread(-1.3f), 40) << "a checker has light and dark cells";
  EXPECT_LT(spread(1.3f), 2);
}

TEST_F(RenderTest, EmissionShowsWithoutLightAndOffscreenMeshesAreSkipped) {
  DrawItem& bulb = Add(Primitive::Sphere, {0, 0, 0}, {1, 1, 1}, Color(0, 0, 0));
  bulb.emission = Color(1, 0.5f, 0);
  Add(Primitive::Box, {0, 0, -20}, {1, 1, 1});  // behind the camera
  Image img = Draw();
  const uint8_t* c = At(img, Project({0, 0, -0.5f}));
  EXPECT_GT(c[0], 240);
  EXPECT_GT(c[1], 150);
  EXPECT_EQ(client->sceneRenderer().stats().meshesCulled, 1);
}

}  // namespace
}  // namespace hb::client
