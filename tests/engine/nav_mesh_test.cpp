// Baking the navigation mesh from the scene, what is and is not baked, nearest points and paths.
#include <gtest/gtest.h>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "nav_fixture.h"

namespace hb {
namespace {

class NavBake : public ::testing::Test, public test::NavWorldFixture {};

TEST_F(NavBake, BakesTheFloorAndFindsNearestPoints) {
  Floor();
  ASSERT_TRUE(nav().Bake());
  EXPECT_GT(nav().polygonCount(), 0);
  NavMeshHit hit;
  ASSERT_TRUE(nav().SamplePosition({3, 0.5f, 4}, hit, 1));
  EXPECT_NEAR(hit.position.x, 3, 0.01f);
  EXPECT_NEAR(hit.position.z, 4, 0.01f);
  EXPECT_NEAR(hit.position.y, 0, 0.2f);
  // Too far above for the reach given; found with more.
  EXPECT_FALSE(nav().SamplePosition({3, 4, 4}, hit, 2));
  EXPECT_TRUE(nav().SamplePosition({3, 4, 4}, hit, 5));
  // Beyond the floor's edge: the nearest point is on the mesh's edge, which keeps the agent's
  // radius from the drop (plus up to two cells: one for the ledge, one for rounding).
  ASSERT_TRUE(NavMesh::SamplePosition({15, 0, 0}, hit, 10));
  const NavMeshBuildSettings& s = nav().settings();
  EXPECT_LE(hit.position.x, 10 - s.agentRadius);
  EXPECT_GE(hit.position.x, 10 - s.agentRadius - 2 * s.cellSize);
  EXPECT_NEAR(hit.distance, 15 - hit.position.x, 0.15f);
}

TEST_F(NavBake, PathGoesRoundAWall) {
  Floor();
  MiddleWall();
  ASSERT_TRUE(nav().Bake());
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(path.corners.back().z, 5, 0.05f);
  // Round the end of the wall (x = +-6, plus the agent's radius).
  float widest = 0;
  for (Vec3 c : path.corners) widest = std::max(widest, std::fabs(c.x));
  EXPECT_GT(widest, 6.2f);
  EXPECT_GT(path.Length(), 2 * std::sqrt(6.4f * 6.4f + 5 * 5) - 0.5f);
}

TEST_F(NavBake, DoorsAreNotObstaclesButOtherSolidsAre) {
  Floor();
  // A wall right across the floor with a 2 m doorway, a door panel standing in it.
  Box("wallLeft", {-5.5f, 1, 0}, {9, 2, 0.4f});
  Box("wallRight", {5.5f, 1, 0}, {9, 2, 0.4f});
  Box("lintel", {0, 2.5f, 0}, {2, 1, 0.4f});
  GameObject* door = Box("door", {0, 1, 0}, {2, 2, 0.1f}, "Door");
  ASSERT_TRUE(nav().Bake());
  NavMeshPath path;
  ASSERT_TRUE(nav().CalculatePath({0, 0, -5}, {0, 0, 5}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
  EXPECT_NEAR(path.Length(), 10, 0.3f);
  // The same panel on the default layer closes the way.
  door->SetLayer(0);
  ASSERT_TRUE(nav().Bake());
  ASSERT_TRUE(nav().CalculatePath({0, 0, -5}, {0, 0, 5}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
  EXPECT_LT(path.corners.back().z, 0);
}

TEST_F(NavBake, MovingThingsTriggersAndAgentsAreNotBaked) {
  Floor();
  // Each of these, baked, would block the corridor between two walls.
  Box("left", {-1.5f, 1, 0}, {1, 2, 8});
  Box("right", {1.5f, 1, 0}, {1, 2, 8});
  auto blocker = [&](const char* name) { return Box(name, {0, 1, 0}, {2, 2, 0.5f}); };
  blocker("trigger")->GetComponent<BoxCollider>()->SetTrigger(true);
  blocker("crate")->AddComponent<Rigidbody>()->SetKinematic(true);
  blocker("disabled")->GetComponent<BoxCollider>()->SetEnabled(false);
  blocker("inactive")->SetActive(false);
  blocker("player")->SetLayer("Player");
  blocker("enemy")->AddComponent<NavMeshAgent>();
  GameObject* capsule = world.CreateObject("capsule");
  capsule->transform().SetPosition({0, 0, 0});
  capsule->AddComponent<CharacterController>()->SetRadius(1);
  ASSERT_TRUE(nav().Bake());
  NavMeshPath path;
  ASSERT_TRUE(nav().CalculatePath({0, 0, -6}, {0, 0, 6}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
  EXPECT_NEAR(path.Length(), 12, 0.3f);
  // A plain static box does block it: the way now leads round the outside.
  blocker("pillar");
  ASSERT_TRUE(nav().Bake());
  ASSERT_TRUE(nav().CalculatePath({0, 0, -6}, {0, 0, 6}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
  EXPECT_GT(path.Length(), 14.0f);
}

TEST_F(NavBake, OffMeshAndUnreachableDestinations) {
  Floor();
  // A closed room in one corner: its inside is mesh that cannot be reached.
  Box("n", {6, 1, 8}, {4.4f, 2, 0.4f});
  Box("s", {6, 1, 4}, {4.4f, 2, 0.4f});
  Box("w", {4, 1, 6}, {0.4f, 2, 4.4f});
  Box("e", {8, 1, 6}, {0.4f, 2, 4.4f});
  ASSERT_TRUE(nav().Bake());
  NavMeshPath path;
  // Off the mesh, floating above the far side: the path ends on the floor below it.
  ASSERT_TRUE(nav().CalculatePath({-5, 0, -5}, {-5, 3, 5}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
  EXPECT_NEAR(path.corners.back().x, -5, 0.05f);
  EXPECT_NEAR(path.corners.back().z, 5, 0.05f);
  // Inside the closed room: a partial path that stops outside it, at its nearest point.
  ASSERT_TRUE(nav().CalculatePath({-5, 0, -5}, {6, 0, 6}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
  Vec3 end = path.corners.back();
  bool outsideRoom = end.x < 3.8f || end.x > 8.2f || end.z < 3.8f || end.z > 8.2f;
  EXPECT_TRUE(outsideRoom) << end.x << " " << end.z;
  EXPECT_LT(Distance(end, {6, 0, 6}), 3.2f);
  // A start far from any mesh has no path.
  EXPECT_FALSE(nav().CalculatePath({50, 0, 50}, {0, 0, 0}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
}

TEST_F(NavBake, SceneActivationBakesAndUnloadingClears) {
  world.scenes().Register(0, "empty", [](World&) {});
  world.scenes().Register(1, "room", [](World& w) {
    GameObject* g = w.CreateObject("floor");
    g->transform().SetPosition({0, -0.25f, 0});
    g->AddComponent<BoxCollider>()->SetSize({10, 0.5f, 10});
  });
  world.scenes().Load(1);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(nav().hasMesh());
  uint64_t gen = nav().generation();
  world.scenes().Load(0);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_FALSE(nav().hasMesh());
  EXPECT_GT(nav().generation(), gen);
  EXPECT_EQ(world.log().CountAtLeast(LogLevel::Warning), 0u);  // an empty scene is not a mistake
  NavMeshHit hit;
  EXPECT_FALSE(nav().SamplePosition({0, 0, 0}, hit, 100));
}

TEST_F(NavBake, MeshColliderFloorsWalkOnTheirFrontFaces) {
  // Two quads 4 m apart, one wound facing up, one facing down.
  auto quad = [&](const char* name, float y, bool up) {
    GameObject* g = world.CreateObject(name);
    std::vector<int> idx = up ? std::vector<int>{0, 1, 2, 2, 1, 3} : std::vector<int>{0, 2, 1, 2, 3, 1};
    g->AddComponent<MeshCollider>()->SetTriangles({{-4, y, -4}, {-4, y, 4}, {4, y, -4}, {4, y, 4}}, idx);
  };
  quad("up", 0, true);
  quad("down", 10, false);
  ASSERT_TRUE(nav().Bake());
  NavMeshHit hit;
  EXPECT_TRUE(nav().SamplePosition({0, 0, 0}, hit, 0.5f));
  EXPECT_FALSE(nav().SamplePosition({0, 10, 0}, hit, 0.5f));
}

}  // namespace
}  // namespace hb
