// The polygon-graph corridor search against Detour's findPath on a small two-storey level: the
// same corridors, polygon for polygon, for complete, partial, single-polygon, capped and
// between-floor searches.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/math/Mathf.h"
#include "engine/nav/internal/DetourMesh.h"
#include "nav_fixture.h"

namespace hb {
namespace {

class CorridorSearch : public ::testing::Test, public test::NavWorldFixture {
 protected:
  using Search = DetourMesh::Search;

  // A 20 x 20 floor; a wall across it at z = -3 with a 2 m doorway in the middle; a closed room
  // south of the wall; a deck 3 m up over z = 5..10, reached by a ramp at x = 7. Rows of pillars
  // on both floors give many nearly equal ways, where a search that weighs anything differently
  // picks another corridor.
  void SetUp() override {
    Floor();
    Box("wallLeft", {-5.5f, 1, -3}, {9, 2, 0.4f});
    Box("wallRight", {5.5f, 1, -3}, {9, 2, 0.4f});
    Box("roomN", {-6, 1, -4}, {4.4f, 2, 0.4f});
    Box("roomS", {-6, 1, -8}, {4.4f, 2, 0.4f});
    Box("roomW", {-8, 1, -6}, {0.4f, 2, 4.4f});
    Box("roomE", {-4, 1, -6}, {0.4f, 2, 4.4f});
    Box("deck", {0, 2.85f, 7.5f}, {20, 0.3f, 5});
    // The ramp's top face runs from the floor at z = -2 to the deck's edge at z = 5.
    float a = std::atan2(3.0f, 7.0f), half = 0.15f;
    GameObject* ramp = Box("ramp", {7, 1.5f - half * std::cos(a), 1.5f + half * std::sin(a)}, {2, 2 * half, 8.4f});
    ramp->transform().SetEulerAngles({-a / kDeg2Rad, 0, 0});
    for (float x = -8.5f; x < 5.5f; x += 2)
      for (float z = -1.5f; z < 10; z += 2) {
        Box("pillar", {x, 1, z}, {0.5f, 2, 0.5f});
        if (z > 5.5f) Box("post", {x + 1, 4, z + 1}, {0.5f, 2, 0.5f});
      }
    ASSERT_TRUE(nav().Bake());
    mesh = nav().mesh();
    ASSERT_TRUE(mesh->hasGraph());  // else both searches would be Detour's
  }

  struct Query {
    NavPolyRef startRef = 0, endRef = 0;
    Vec3 start, goal;
  };
  Query Ends(Vec3 from, Vec3 to) {
    Query q;
    q.startRef = mesh->Standing(from, q.start);
    q.endRef = mesh->NearestWithin(to, Navigation::kDestinationSearch, q.goal);
    return q;
  }
  std::vector<NavPolyRef> Corridor(const Query& q, Search search, int maxPath = DetourMesh::kMaxPath) {
    std::vector<NavPolyRef> corridor;
    mesh->Corridor(q.startRef, q.endRef, q.start, q.goal, corridor, search, maxPath);
    return corridor;
  }
  /// Height of the highest corner of the straight path through a corridor.
  float Highest(const Query& q, const std::vector<NavPolyRef>& corridor) {
    std::vector<Vec3> corners;
    mesh->StraightPath(q.start, q.goal, corridor, corners);
    float top = -1e9f;
    for (Vec3 c : corners) top = std::max(top, c.y);
    return top;
  }

  DetourMesh* mesh = nullptr;
};

TEST_F(CorridorSearch, SameCorridorsAsDetour) {
  struct Case {
    const char* name;
    Vec3 from, to;
    bool reaches;     // the corridor ends on the destination's polygon
    float highest;    // the straight path climbs at least this high
  };
  const Case cases[] = {
      {"through the doorway", {5, 0, -8}, {5, 0, 0}, true, 0},
      {"up the ramp", {0, 0, 0}, {0, 3, 8}, true, 2.9f},
      {"doorway, then the ramp", {3, 0, -8}, {-5, 3, 9}, true, 2.9f},
      {"down from the deck", {-8, 3, 8}, {-8, 0, 6}, true, 2.9f},
      {"into the closed room", {3, 0, -8}, {-6, 0, -6}, false, 0},
      {"from the deck into the room", {-5, 3, 9}, {-6, 0, -6}, false, 2.9f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Query q = Ends(c.from, c.to);
    ASSERT_TRUE(q.startRef && q.endRef);
    std::vector<NavPolyRef> graph = Corridor(q, Search::Graph), detour = Corridor(q, Search::Detour);
    ASSERT_FALSE(detour.empty());
    EXPECT_EQ(graph, detour);
    EXPECT_EQ(graph.front(), q.startRef);
    EXPECT_EQ(graph.back() == q.endRef, c.reaches);
    EXPECT_GT(graph.size(), 2u);
    EXPECT_GE(Highest(q, graph), c.highest);
    // Capped, both keep the same polygons from the start end.
    for (int cap : {1, 2}) {
      std::vector<NavPolyRef> capped = Corridor(q, Search::Graph, cap);
      EXPECT_EQ(capped, Corridor(q, Search::Detour, cap));
      EXPECT_EQ(capped, std::vector<NavPolyRef>(detour.begin(), detour.begin() + cap));
    }
  }
}

TEST_F(CorridorSearch, StartAndEndOnOnePolygon) {
  Query q = Ends({3, 0, -8}, {3.2f, 0, -7.9f});
  ASSERT_EQ(q.startRef, q.endRef);
  EXPECT_EQ(Corridor(q, Search::Graph), std::vector<NavPolyRef>{q.startRef});
  EXPECT_EQ(Corridor(q, Search::Detour), std::vector<NavPolyRef>{q.startRef});
}

TEST_F(CorridorSearch, SameCorridorsForRandomPairsOnBothFloors) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> coord(-9.5f, 9.5f);
  std::uniform_int_distribution<int> floorOf(0, 1);
  std::vector<Vec3> points;
  NavMeshHit hit;
  while (points.size() < 120)
    if (nav().SamplePosition({coord(rng), floorOf(rng) * 3.0f, coord(rng)}, hit, 0.3f)) points.push_back(hit.position);
  int partial = 0, upstairs = 0;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Query q = Ends(points[i], points[i + 1]);
    ASSERT_TRUE(q.startRef && q.endRef);
    std::vector<NavPolyRef> graph = Corridor(q, Search::Graph);
    ASSERT_EQ(graph, Corridor(q, Search::Detour)) << "from " << i;
    partial += graph.back() != q.endRef;
    upstairs += std::fabs(points[i].y - points[i + 1].y) > 2;
  }
  // The pairs cover both kinds of search and the way between the floors.
  EXPECT_GT(partial, 0);
  EXPECT_GT(upstairs, 20);
}

TEST_F(CorridorSearch, RefusesForeignReferences) {
  Query q = Ends({5, 0, -8}, {5, 0, 0});
  for (NavPolyRef bad : {NavPolyRef{0}, q.endRef + 100000u}) {
    std::vector<NavPolyRef> corridor{1, 2, 3};
    EXPECT_FALSE(mesh->Corridor(q.startRef, bad, q.start, q.goal, corridor));
    EXPECT_TRUE(corridor.empty());
  }
}

}  // namespace
}  // namespace hb
