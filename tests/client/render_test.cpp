// The 3D renderer on hand-made scenes: lights reach what they should, outlines ring their
// object, the flashlight beam glows and fades, fog swallows distance, patterns shade surfaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

TEST_F(RenderTest, OutlinesShowAroundEveryOutlinedObjectWhereverItStands) {
  // The outline pass only works near outlined meshes: each must keep its ring, whether the meshes
  // stand far apart, at the view's edge, or reach behind the camera.
  struct Figure {
    Vec3 at, size;
  };
  struct Case {
    const char* what;
    std::vector<Figure> figures;
    bool reachesTheBottom = false;  // the outline runs down to the view's lower edge
  };
  const Case cases[] = {
      {"one in the middle", {{{0, 0, 2}, {0.8f, 2, 0.8f}}}},
      {"two far apart", {{{-4, 1, 2}, {0.5f, 1, 0.5f}}, {{4, -1, 2}, {0.5f, 1, 0.5f}}}},
      {"partly out of the view", {{{5.6f, 0, 2}, {0.8f, 2, 0.8f}}}},
      {"from behind the camera to the middle", {{{0.6f, -0.6f, -3}, {0.3f, 0.3f, 8}}}, true},
  };
  for (const Case& c : cases) {
    scene.draws.clear();
    for (const Figure& fig : c.figures) {
      DrawItem& d = Add(Primitive::Box, fig.at, fig.size, Color(0.1f, 0.1f, 0.1f));
      d.outlineWidth = 3;
      d.outlineColor = Color(1, 0, 0);
    }
    scene.environment.ambient = {1, 1, 1};
    Image img = Draw();
    for (const Figure& fig : c.figures) {
      // Just above the figure's silhouette: the higher of its top face's near and far edges (the
      // near edge no closer than 1 m in front of the camera).
      float top = fig.at.y + fig.size.y * 0.5f;
      Vec2 nearEdge = Project({fig.at.x, top, std::max(fig.at.z - fig.size.z * 0.5f, scene.camera.position.z + 1)});
      Vec2 farEdge = Project({fig.at.x, top, fig.at.z + fig.size.z * 0.5f});
      Vec2 p = nearEdge.y < farEdge.y ? nearEdge : farEdge;
      bool red = false;
      for (int dy = 1; dy <= 4 && !red; ++dy) {
        Vec2 q{std::clamp(p.x, 0.0f, 399.0f), p.y - static_cast<float>(dy)};
        if (q.y < 0) break;
        const uint8_t* px = At(img, q);
        red = px[0] > 200 && px[1] < 60 && px[2] < 60;
      }
      EXPECT_TRUE(red) << c.what << ": no outline above the figure at " << fig.at.x;
    }
    if (c.reachesTheBottom) {
      int bottomRed = 0;
      for (int y = 225; y < 250; ++y)
        for (int x = 0; x < 400; ++x) {
          const uint8_t* px = &img.rgba[(static_cast<size_t>(y) * 400 + static_cast<size_t>(x)) * 4];
          bottomRed += px[0] > 200 && px[1] < 60 && px[2] < 60;
        }
      EXPECT_GT(bottomRed, 0) << c.what << ": the outline stops short of the camera";
    }
    EXPECT_EQ(client->sceneRenderer().stats().outlines, static_cast<int>(c.figures.size())) << c.what;
  }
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

TEST_F(RenderTest, EveryPatternShadesTheSurfaceItsOwnWayAndPlainStaysFlat) {
  scene.environment.ambient = {1, 1, 1};
  // Luminance samples over a 2 m quad facing the camera, drawn with each pattern in turn.
  auto samples = [&](Pattern pattern) {
    scene.draws.clear();
    DrawItem& quad = Add(Primitive::Quad, {0, 0, 0}, {2, 2, 1});
    quad.pattern = pattern;
    Image img = Draw();
    std::vector<float> out;
    for (float y = -0.8f; y <= 0.8f; y += 0.02f)
      for (float x = -0.8f; x <= 0.8f; x += 0.02f) out.push_back(Luma(At(img, Project({x, y, 0}))));
    return out;
  };
  auto spread = [](const std::vector<float>& v) { return *std::max_element(v.begin(), v.end()) - *std::min_element(v.begin(), v.end()); };
  EXPECT_LT(spread(samples(Pattern::None)), 2);
  const Pattern patterns[] = {Pattern::Stripes, Pattern::Checker, Pattern::Planks, Pattern::Tiles, Pattern::Noise, Pattern::Bricks};
  std::vector<std::vector<float>> shaded;
  for (Pattern p : patterns) {
    shaded.push_back(samples(p));
    EXPECT_GT(spread(shaded.back()), 10) << "pattern " << static_cast<int>(p) << " has light and dark parts";
  }
  for (size_t a = 0; a < shaded.size(); ++a)
    for (size_t b = a + 1; b < shaded.size(); ++b) {
      float diff = 0;
      for (size_t i = 0; i < shaded[a].size(); ++i) diff += std::fabs(shaded[a][i] - shaded[b][i]);
      EXPECT_GT(diff / static_cast<float>(shaded[a].size()), 3)
          << "patterns " << static_cast<int>(patterns[a]) << " and " << static_cast<int>(patterns[b]) << " look alike";
    }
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

TEST_F(RenderTest, MeshesPastTheFogOrBehindTheLevelsWallsAreLeftOutAndWallsStopLamps) {
  // A level plan of 20 x 20 one-metre cells around the camera with a wall along it at x = 2 .. 3.
  content::OccluderGrid grid;
  grid.width = 20, grid.rows = 20, grid.storeys = 1, grid.cell = 1, grid.storeyHeight = 3;
  grid.originX = -10, grid.originZ = 10;
  grid.opaque.assign(400, 0);
  for (int r = 0; r < 20; ++r) grid.opaque[static_cast<size_t>(r * 20 + 12)] = 1;
  scene.environment.fog = true;
  scene.environment.fogColor = {0, 0, 0};
  scene.environment.fogDensity = 0.08f;  // nothing shows past about 31 m
  Add(Primitive::Box, {-1, 0, -3}, {1, 1, 1});     // on the camera's side of the wall
  Add(Primitive::Box, {6, 0, 3}, {1, 1, 1});       // behind it
  Add(Primitive::Box, {0, 0, -40}, {1, 1, 1});     // behind the camera: the frustum's
  Add(Primitive::Box, {-10, 0, -5 + 40}, {3, 3, 3});  // past the fog (no grid cell there)
  scene.lights.push_back({Light::Type::Point, {3.5f, 0, -6}, {0, 0, 1}, Color::White(), 2, 12, 60});
  Image lit = Draw();
  EXPECT_EQ(client->sceneRenderer().stats().meshesCulled, 2);
  EXPECT_GT(Luma(At(lit, Project({-1, 0, -3.5f}))), 20) << "without a plan the lamp shines through";
  scene.occluders = &grid;
  Image walled = Draw();
  EXPECT_EQ(client->sceneRenderer().stats().meshesCulled, 3);
  EXPECT_LT(Luma(At(walled, Project({-1, 0, -3.5f}))), 3) << "the wall stops the lamp";
}

TEST_F(RenderTest, TheViewHoldsLinearColourEncodedWithGammaTwoPointTwo) {
  // An unlit quad glowing with each linear value; the stored byte is pow(v, 1 / 2.2), clamped.
  for (float v : {0.0f, 0.0005f, 0.003f, 0.02f, 0.1f, 0.3f, 0.55f, 0.8f, 0.97f, 1.0f, 3.0f}) {
    scene.draws.clear();
    Add(Primitive::Quad, {0, 0, 0}, {2, 2, 1}, Color(0, 0, 0)).emission = Color(v, v, v);
    Image img = Draw();
    int want = static_cast<int>(std::lround(255 * std::pow(std::min(v, 1.0f), 1 / 2.2f)));
    EXPECT_NEAR(At(img, Project({0, 0, 0}))[0], want, 1) << "linear " << v;
  }
}

TEST_F(RenderTest, EachOfAMeshsLightsAddsItsOwnShareWhateverTheirNumber) {
  // n lamps at one spot whose intensities differ and sum to 1 light the wall as one lamp of
  // intensity 1 does, for counts the shader unrolls and counts it loops over alike.
  Add(Primitive::Box, {0, 0, 0}, {3, 3, 0.2f});
  auto lit = [&](int n) {
    scene.lights.clear();
    float weights = static_cast<float>(n * (n + 1) / 2);
    for (int i = 0; i < n; ++i)
      scene.lights.push_back({.position = {0.3f, 0.2f, -1}, .intensity = static_cast<float>(i + 1) / weights, .range = 4});
    return Draw();
  };
  Image one = lit(1);
  const Vec2 spots[] = {Project({0, 0, -0.1f}), Project({0.3f, 0.2f, -0.1f}), Project({-1, -1, -0.1f}), Project({1.2f, 0.9f, -0.1f})};
  for (Vec2 p : spots) ASSERT_GT(Luma(At(one, p)), 20);
  for (int n : {2, 3, 4, 5, 6, 9, 16}) {
    Image img = lit(n);
    for (Vec2 p : spots) EXPECT_NEAR(Luma(At(img, p)), Luma(At(one, p)), 1.5f) << n << " lamps, pixel " << p.x << "," << p.y;
  }
}

}  // namespace
}  // namespace hb::client
