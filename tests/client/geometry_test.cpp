// Pure parts of the renderer and the interface: meshes, light choice, view size, rich text and
// the widgets' shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "client/render/LightSelection.h"
#include "client/render/PrimitiveMesh.h"
#include "client/render/ViewSize.h"
#include "client/ui/RichText.h"
#include "client/ui/WidgetGeometry.h"

namespace hb::client {
namespace {

// Checks calculations that need no window: the shape and winding of primitive meshes, which lights
// reach a mesh, the size of the view, the splitting of tagged text into styled runs, and where
// widget parts lie. The mesh tests look at vertices through Placed, which sets a capsule's caps
// apart as on a stretched capsule. The light tests build point lights with Point and hand them to
// SelectLights, which answers with indices into the list, or to FrameLights, which answers with
// the lights themselves.
Vec3 Placed(const MeshVertex& v, float squeeze) {
  Vec3 p = v.position;
  // Shrinks the cap and pushes it back out to its end. With squeeze 0.5 on the upper side (+1), a
  // vertex at y 0.5 stays at 0.25 + 0.25 = 0.5, while one at y 0 moves up to 0.25. Side 0 marks
  // vertices that keep their place.
  if (v.capsuleSide != 0) p.y = p.y * squeeze + v.capsuleSide * (0.5f - 0.5f * squeeze);
  return p;
}

TEST(PrimitiveMesh, EveryPrimitiveFillsTheUnitCubeAndFacesOutwards) {
  for (Primitive kind : {Primitive::Box, Primitive::Sphere, Primitive::Capsule, Primitive::Cylinder, Primitive::Quad}) {
    MeshData m = BuildPrimitive(kind);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // Starts inside out, beyond the cube's own limits of -0.5 and 0.5, so the first vertex already
    // replaces both corners.
    Vec3 lo{1, 1, 1}, hi{-1, -1, -1};
    for (const MeshVertex& v : m.vertices) {
      lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
      hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
    float depth = kind == Primitive::Quad ? 0.0f : 0.5f;
    EXPECT_NEAR(lo.x, -0.5f, 1e-4) << static_cast<int>(kind);
    EXPECT_NEAR(hi.y, 0.5f, 1e-4) << static_cast<int>(kind);
    EXPECT_NEAR(hi.z, depth, 1e-4) << static_cast<int>(kind);
    // Closed shapes around the origin: each triangle's winding normal points away from it
    // (checked on a stretched capsule, where its middle band has area).
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      Vec3 a = Placed(m.vertices[m.indices[i]], 0.5f), b = Placed(m.vertices[m.indices[i + 1]], 0.5f),
           c = Placed(m.vertices[m.indices[i + 2]], 0.5f);
      Vec3 face = Cross(b - a, c - a);
      // The closed shapes surround the origin, so a triangle's centre points outwards from it. The
      // quad is flat through the origin and its centre tells nothing; its front is the -z side.
      Vec3 outward = kind == Primitive::Quad ? Vec3{0, 0, -1} : (a + b + c) / 3;
      // Strictly greater than 0, so a triangle without area, whose normal is zero, fails as well.
      ASSERT_GT(Dot(face, outward), 0) << "primitive " << static_cast<int>(kind) << " triangle " << i / 3;
    }
  }
}

TEST(PrimitiveMesh, ClosedMeshesHaveNoHoles) {
  // Every edge (by position) is shared by exactly two triangles, once in each direction.
  for (Primitive kind : {Primitive::Box, Primitive::Sphere, Primitive::Capsule, Primitive::Cylinder}) {
    MeshData m = BuildPrimitive(kind);
    std::map<std::tuple<int, int, int, int, int, int>, int> edges;
    // Separate vertices at the same place get the same key, so edges are matched by position and
    // not by index. Rounding to a ten-thousandth absorbs small float differences between them.
    auto key = [&](uint16_t i) {
      Vec3 p = Placed(m.vertices[i], 0.5f);
      return std::tuple<int, int, int>(static_cast<int>(std::lround(p.x * 1e4)), static_cast<int>(std::lround(p.y * 1e4)),
                                       static_cast<int>(std::lround(p.z * 1e4)));
    };
    for (size_t i = 0; i < m.indices.size(); i += 3)
      for (int e = 0; e < 3; ++e) {
        auto a = key(m.indices[i + e]), b = key(m.indices[i + (e + 1) % 3]);
        // An edge whose ends round to one point is its own reverse and would pass the check below
        // without showing anything.
        if (a == b) continue;
        edges[std::tuple_cat(a, b)] += 1;
      }
    for (auto& [edge, count] : edges) {
      auto reversed = std::make_tuple(std::get<3>(edge), std::get<4>(edge), std::get<5>(edge), std::get<0>(edge),
                                      std::get<1>(edge), std::get<2>(edge));
      // Two neighbours with the same winding run along their common edge in opposite directions. A
      // missing reverse therefore means a hole or a triangle that is turned over.
      ASSERT_EQ(edges.count(reversed), 1u) << "open edge in primitive " << static_cast<int>(kind);
    }
  }
}

TEST(PrimitiveMesh, CapsuleCapsStayRound) {
  EXPECT_FLOAT_EQ(CapsuleSqueeze({0.5f, 1.8f, 0.5f}), 0.5f / 1.8f);
  EXPECT_FLOAT_EQ(CapsuleSqueeze({0.5f, 1.8f, 0.3f}), 0.3f / 1.8f) << "the narrower side sets the caps";
  // The squeeze is the narrower of x and z divided by the height, but no more than 1, so a shape
  // wider than tall gives 1. A height of 0 gives 1 too.
  EXPECT_FLOAT_EQ(CapsuleSqueeze({1, 1, 1}), 1) << "as tall as wide: a sphere";
  EXPECT_FLOAT_EQ(CapsuleSqueeze({2, 1, 2}), 1);
  EXPECT_FLOAT_EQ(CapsuleSqueeze({1, 0, 1}), 1);
}

TEST(ViewSize, FiveHundredLinesAtTheWindowsAspect) {
  struct Case {
    int w, h, expectW;
  };
  // The width is 500 * w / h, rounded: 1280x720 gives 888.9, so 889, and 720x1280 gives 281.25, so
  // 281. 10000x100 would give 50000 and is held at 2000; a window without width falls back to 800.
  for (Case c : {Case{1280, 800, 800}, Case{1280, 720, 889}, Case{1920, 1080, 889}, Case{1000, 1000, 500},
                 Case{720, 1280, 281}, Case{10000, 100, 2000}, Case{0, 720, 800}}) {
    ViewSize v = ViewSizeFor(c.w, c.h);
    EXPECT_EQ(v.width, c.expectW) << c.w << "x" << c.h;
    EXPECT_EQ(v.height, 500);
  }
}

LightItem Point(Vec3 at, float range, float intensity = 1) {
  LightItem l;
  l.position = at;
  l.range = range;
  l.intensity = intensity;
  return l;
}

TEST(LightSelection, OnlyLightsThatReachAreChosenStrongestFirst) {
  std::vector<LightItem> lights = {Point({10, 0, 0}, 5), Point({2, 0, 0}, 5), Point({1, 0, 0}, 5, 0.1f),
                                   Point({0, 3, 0}, 5, 2)};
  LightItem spotAway;
  spotAway.type = Light::Type::Spot;
  spotAway.position = {0, 0, -2};
  spotAway.direction = {0, 0, -1};  // facing away from the mesh
  spotAway.spotAngle = 40;
  lights.push_back(spotAway);
  // A copy, so the two spot lights differ in nothing but their direction.
  LightItem spotAt = spotAway;
  spotAt.direction = {0, 0, 1};
  lights.push_back(spotAt);
  // For a sphere of radius 1 at the origin, lights 1, 2, 3 and 5 reach. Light 0 is 9 from the
  // sphere's surface with a range of 5.
  std::vector<int> chosen = SelectLights(lights, {0, 0, 0}, 1, 16);
  ASSERT_EQ(chosen.size(), 4u);
  EXPECT_EQ(chosen[0], 3) << "the brightest that reaches";
  EXPECT_EQ(chosen.back(), 2) << "the faint near one comes last";
  EXPECT_EQ(std::count(chosen.begin(), chosen.end(), 0), 0) << "out of range";
  EXPECT_EQ(std::count(chosen.begin(), chosen.end(), 4), 0) << "a spot light facing away";
  EXPECT_EQ(SelectLights(lights, {0, 0, 0}, 1, 2).size(), 2u);
  // A big mesh reaches lights whose range only touches its side.
  std::vector<int> wide = SelectLights(lights, {0, 0, 0}, 6, 16);
  // At radius 6 the sphere's surface comes within 4 of light 0, inside its range of 5.
  EXPECT_EQ(std::count(wide.begin(), wide.end(), 0), 1);
}

TEST(LightSelection, AMeshsBoxLeavesOutLightsThatOnlyReachItsBoundingSphere) {
  // A wall 10 m wide, 3 m high and 10 cm thick: its bounding sphere reaches 5.2 m from the centre.
  Mat4 wall = Mat4::TRS({0, 0, 0}, Quat::Euler(0, 30, 0), {10, 3, 0.1f});
  // The wall is turned by 30 degrees, so the cases are placed along its own axes. MultiplyVector
  // brings the scale along (10 and 0.1), and normalizing removes it so that the factors below are
  // metres.
  Vec3 right = wall.MultiplyVector({1, 0, 0}).Normalized(), front = wall.MultiplyVector({0, 0, 1}).Normalized();
  float radius = 0.5f * std::sqrt(100.0f + 9.0f + 0.01f);
  struct Case {
    const char* what;
    Vec3 at;
    float range;
    bool reaches;
  };
  // The wall's half sizes are 5, 1.5 and 0.05. From 3 m in front the box is 2.95 m away: range 2.5
  // misses, 3.5 reaches; from 3.3 m it is 3.25 m, just over 3.2. Past the end the gap is 5.5 - 5 =
  // 0.5 m. Above the top it is 2.4 - 1.5 = 0.9 m, between the ranges 0.8 and 1.
  for (Case c : {Case{"in front of the middle", front * 0.5f, 1, true},
                 Case{"3 m in front, range 2.5", front * 3.0f, 2.5f, false},
                 Case{"3.3 m in front, range 3.2", front * 3.3f, 3.2f, false},
                 Case{"3 m in front, range 3.5", front * 3.0f, 3.5f, true},
                 Case{"past the end, range 1", right * 5.5f, 1, true},
                 Case{"above the top corner", right * 4.0f + Vec3{0, 2.4f, 0}, 1, true},
                 Case{"above the top corner, short range", right * 4.0f + Vec3{0, 2.4f, 0}, 0.8f, false}}) {
    std::vector<LightItem> lights = {Point(c.at, c.range)};
    // Each light has to pass the sphere test first, or its refusal with the box would prove
    // nothing about the box.
    ASSERT_EQ(SelectLights(lights, {0, 0, 0}, radius, 16).size(), 1u) << c.what << ": the sphere alone reaches";
    EXPECT_EQ(SelectLights(lights, {0, 0, 0}, radius, 16, &wall).size(), c.reaches ? 1u : 0u) << c.what;
  }
  EXPECT_NEAR(BoxDistance(wall, front * 3.0f), 2.95f, 1e-3f);
  EXPECT_NEAR(BoxDistance(wall, right * 1.0f), 0, 1e-5f) << "inside";
  // A child turned inside a stretched parent is sheared: the box is not trusted, the sphere decides.
  Mat4 sheared = Mat4::TRS({}, Quat::Identity(), {4, 1, 1}) * Mat4::TRS({}, Quat::Euler(0, 0, 45), {1, 1, 1});
  // A negative distance means that the matrix gives no usable box. SelectLights then goes by the
  // sphere: the light at height 2 with range 1.8 reaches down to 0.2, well within the radius of
  // 2.1.
  EXPECT_LT(BoxDistance(sheared, {0, 3, 0}), 0);
  std::vector<LightItem> above = {Point({0, 2, 0}, 1.8f)};
  EXPECT_EQ(SelectLights(above, {0, 0, 0}, 2.1f, 16, &sheared).size(), 1u);
}

TEST(LightSelection, AFrameKeepsTheLightsNearestTheCamera) {
  std::vector<LightItem> lights;
  for (int i = 0; i < 100; ++i) lights.push_back(Point({static_cast<float>(i) * 3, 0, 0}, 4));
  std::vector<LightItem> kept = FrameLights(lights, {0, 0, 0});
  ASSERT_EQ(kept.size(), static_cast<size_t>(kMaxFrameLights));
  // The lights stand 3 apart from the camera outwards, so the nearest ones are the first in the
  // list and the last of them stands at 3 * (kMaxFrameLights - 1). An x beyond that would mean a
  // nearer light was dropped.
  for (const LightItem& l : kept) EXPECT_LT(l.position.x, kMaxFrameLights * 3.0f);
  EXPECT_EQ(FrameLights(std::vector<LightItem>(lights.begin(), lights.begin() + 5), {}).size(), 5u);
}

TEST(RichText, TagsStyleRunsAndUnknownTagsStayText) {
  TextStyle base{30, false, false, Color::White()};
  // Gives a, b in bold, c in bold red, d at size 10, and <x>e in the base style. Each closing tag
  // brings back the style from before its opening tag, and tags that stand side by side leave no
  // empty run between them.
  auto runs = ParseRichText("a<b>b<color=#ff0000>c</color></b><size=10>d</size><x>e", base, true);
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0].text, U"a");
  EXPECT_TRUE(runs[1].style.bold);
  EXPECT_EQ(runs[2].text, U"c");
  EXPECT_TRUE(runs[2].style.bold);
  EXPECT_EQ(runs[2].style.color, Color(1, 0, 0));
  EXPECT_FLOAT_EQ(runs[3].style.size, 10);
  EXPECT_EQ(runs[4].text, U"<x>e");
  EXPECT_EQ(runs[4].style.size, 30);
  EXPECT_FALSE(runs[4].style.bold);

  auto plain = ParseRichText("<b>x</b>", base, false);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].text, U"<b>x</b>") << "without rich text, tags are text";
  auto alpha = ParseRichText("<color=#00ff0080>g", base, true);
  EXPECT_NEAR(alpha[0].style.color.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(ParseRichText("</b></b>z<color=nope>", base, true)[0].text, U"z<color=nope>")
      << "stray closing tags are dropped; a bad colour is text";
}

TEST(RichText, Utf8DecodesAndMarksBrokenBytes) {
  EXPECT_EQ(DecodeUtf8("Zoë 按 ş"), U"Zoë 按 ş");
  EXPECT_EQ(DecodeUtf8("a\xC3"), U"a\uFFFD") << "a cut-off sequence";
  // The literal is split because a hex escape takes in every hex digit that follows, and b is one;
  // the same goes for the c below.
  EXPECT_EQ(DecodeUtf8("\xFF" "b"), U"\uFFFDb");
  // E6 opens a three-byte sequence that breaks off after two. Each of the two bytes gets its own
  // mark, and the c after them is kept.
  EXPECT_EQ(DecodeUtf8("\xE6\x8C" "c"), U"\uFFFD\uFFFDc");
}

TEST(WidgetGeometry, DropdownListsOpenDownwardsUnlessTheyDoNotFit) {
  Vec2 screen{1280, 720};
  // Rows are as tall as the box, 40. Below this box they end at 260 and fit. Below the box at y
  // 600 they would end at 760, past the screen's 720, so that list goes above, still with its
  // first row on top.
  auto down = DropdownRows({100, 100, 200, 40}, 3, screen);
  ASSERT_EQ(down.size(), 3u);
  EXPECT_FLOAT_EQ(down[0].y, 140);
  EXPECT_FLOAT_EQ(down[2].y, 220);
  auto up = DropdownRows({100, 600, 200, 40}, 3, screen);
  EXPECT_FLOAT_EQ(up[2].y, 560) << "the last row sits just above the box";
  EXPECT_FLOAT_EQ(up[0].y, 480);
}

TEST(WidgetGeometry, SliderFractionFollowsTheKnobsCentre) {
  ScreenRect s{100, 0, 400, 40};  // knob 40 wide: its centre travels from 120 to 480
  // The fraction is (x - 120) / 360, held between 0 and 1, so 300 gives 0.5 and a pointer off
  // either end gives that end.
  EXPECT_FLOAT_EQ(SliderFractionAt(s, 120), 0);
  EXPECT_FLOAT_EQ(SliderFractionAt(s, 300), 0.5f);
  EXPECT_FLOAT_EQ(SliderFractionAt(s, 480), 1);
  EXPECT_FLOAT_EQ(SliderFractionAt(s, 0), 0);
  EXPECT_FLOAT_EQ(SliderFractionAt(s, 900), 1);
  // The inverse of the above: 120 + 0.5 * 360 = 300.
  ScreenRect knob = SliderKnob(s, 0.5f);
  EXPECT_FLOAT_EQ(knob.center().x, 300);
}

}  // namespace
}  // namespace hb::client
