// Navigation agents: reaching a destination round a wall, path pending, remaining distance,
// off-mesh and unreachable destinations, speed, stopping, warping and turning.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/NavMeshAgent.h"
#include "nav_fixture.h"

namespace hb {
namespace {

class Agents : public ::testing::Test, public test::NavWorldFixture {
 protected:
  Agents() {
    Floor();
    MiddleWall();
  }
  NavMeshAgent* Agent(Vec3 at) {
    GameObject* g = world.CreateObject("agent");
    g->transform().SetPosition(at);
    return g->AddComponent<NavMeshAgent>();
  }
  Vec3 Pos(NavMeshAgent* a) { return a->transform().position(); }
  /// Runs frames until the agent stops moving along its path (or the time is up).
  int Run(NavMeshAgent* a, float seconds) {
    int frames = 0;
    for (; frames * 0.02f < seconds; ++frames) {
      Frame();
      if (!a->pathPending() && a->hasPath() && a->remainingDistance() < 0.01f) break;
    }
    return frames;
  }
};

TEST_F(Agents, ReachesADestinationRoundAWall) {
  ASSERT_TRUE(nav().Bake());
  NavMeshAgent* a = Agent({0, 0, -5});
  Frame();
  ASSERT_TRUE(a->SetDestination({0, 0, 5}));
  EXPECT_TRUE(a->pathPending());
  EXPECT_NEAR(a->remainingDistance(), 10, 0.2f);  // straight distance while pending
  Frame();
  EXPECT_FALSE(a->pathPending());
  ASSERT_TRUE(a->hasPath());
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::Complete);
  float previous = a->remainingDistance();
  EXPECT_GT(previous, 16.0f);  // along the path, round the wall
  bool crossedTheWall = false;
  for (int i = 0; i < 600 && a->remainingDistance() > 0.5f; ++i) {
    Frame();
    Vec3 p = Pos(a);
    if (std::fabs(p.x) < 6 && std::fabs(p.z) < 0.2f + 0.3f) crossedTheWall = true;
    EXPECT_LE(a->remainingDistance(), previous + 1e-3f);
    previous = a->remainingDistance();
  }
  EXPECT_FALSE(crossedTheWall);
  EXPECT_LE(a->remainingDistance(), 0.5f);
  Run(a, 3);
  EXPECT_LT(Distance(Pos(a), {0, Pos(a).y, 5}), 0.1f);
  Frame();  // arrived: it stands still
  EXPECT_NEAR(a->velocity().Magnitude(), 0.0f, 1e-3f);
  EXPECT_LT(Distance(Pos(a), {0, Pos(a).y, 5}), 0.1f);
}

TEST_F(Agents, DestinationOffTheMeshStopsAtTheNearestPoint) {
  ASSERT_TRUE(nav().Bake());
  NavMeshAgent* a = Agent({-8, 0, -8});
  // Off the floor's far side, and up in the air.
  ASSERT_TRUE(a->SetDestination({-8, 2, -20}));
  Run(a, 10);
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::Complete);
  EXPECT_NEAR(Pos(a).x, -8, 0.1f);
  const NavMeshBuildSettings& s = nav().settings();
  EXPECT_LE(Pos(a).z, -10 + s.agentRadius + 2 * s.cellSize + 0.01f);  // on the mesh's edge nearest it
  EXPECT_GE(Pos(a).z, -10 + s.agentRadius - 0.01f);
  EXPECT_NEAR(a->remainingDistance(), 0, 0.01f);
}

TEST_F(Agents, UnreachableDestinationStopsAtTheClosestReachablePoint) {
  // Close the gaps at the wall's ends: the far half of the floor cannot be reached.
  Box("plugLeft", {-8, 1, 0}, {4.2f, 2, 0.4f});
  Box("plugRight", {8, 1, 0}, {4.2f, 2, 0.4f});
  ASSERT_TRUE(nav().Bake());
  NavMeshAgent* a = Agent({3, 0, -5});
  ASSERT_TRUE(a->SetDestination({3, 0, 5}));
  Run(a, 10);
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::Partial);
  EXPECT_LT(Pos(a).z, -0.2f);  // still on its own side
  EXPECT_GT(Pos(a).z, -1.0f);  // against the wall, at the point closest to the goal
  EXPECT_NEAR(Pos(a).x, 3, 0.2f);
}

TEST_F(Agents, WalksAtItsSpeedAndSpeedZeroOrStoppedHaltsIt) {
  ASSERT_TRUE(nav().Bake());
  NavMeshAgent* a = Agent({-8, 0, -8});
  a->SetSpeed(2);
  a->SetAcceleration(100);
  a->SetDestination({8, 0, -8});
  for (int i = 0; i < 25; ++i) Frame();  // up to speed
  float x0 = Pos(a).x;
  for (int i = 0; i < 50; ++i) Frame();  // one second
  EXPECT_NEAR(Pos(a).x - x0, 2.0f, 0.05f);
  EXPECT_NEAR(a->velocity().x, 2.0f, 0.05f);

  a->SetStopped(true);
  Frame();
  float held = Pos(a).x;
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FLOAT_EQ(Pos(a).x, held);
  EXPECT_TRUE(a->hasPath());
  a->SetStopped(false);
  a->SetSpeed(0);
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_NEAR(a->velocity().Magnitude(), 0, 1e-3f);
  EXPECT_GT(a->remainingDistance(), 5.0f);
}

TEST_F(Agents, WarpJumpsOnTheMeshAndDropsThePath) {
  ASSERT_TRUE(nav().Bake());
  NavMeshAgent* a = Agent({-8, 0, -8});
  a->SetDestination({8, 0, 8});
  Frame();
  ASSERT_TRUE(a->Warp({5, 0.3f, 5}));
  EXPECT_FALSE(a->hasPath());
  EXPECT_NEAR(Pos(a).x, 5, 1e-3f);
  EXPECT_NEAR(Pos(a).y, 0, 0.2f);
  Frame();
  EXPECT_NEAR(Pos(a).x, 5, 1e-3f);
  EXPECT_FALSE(a->Warp({50, 0, 50}));
  EXPECT_FALSE(a->isOnNavMesh());
  // Moved by hand, it re-attaches where it was put and plans from there.
  a->transform().SetPosition({-5, 0, 5});
  a->SetDestination({5, 0, 5});
  Frame();
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_NEAR(a->remainingDistance(), 10, 0.2f);
}

TEST_F(Agents, TurnsTowardsWhereItWalksAtItsAngularSpeed) {
  ASSERT_TRUE(nav().Bake());
  NavMeshAgent* a = Agent({-8, 0, -8});
  a->SetAngularSpeed(90);
  a->SetDestination({8, 0, -8});  // due +x: a 90 degree turn from facing +z
  Frame();                        // plans and takes its first step
  Frame();
  float yaw = a->transform().eulerAngles().y;
  EXPECT_NEAR(yaw, 2 * 90 * 0.02f, 0.1f);
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_NEAR(a->transform().eulerAngles().y, 90, 0.5f);
}

TEST_F(Agents, DisabledAgentAndMissingMeshDoNotMove) {
  NavMeshAgent* a = Agent({-8, 0, -8});
  EXPECT_FALSE(a->SetDestination({8, 0, -8}));  // no mesh yet
  ASSERT_TRUE(nav().Bake());
  ASSERT_TRUE(a->SetDestination({8, 0, -8}));
  a->SetEnabled(false);
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_NEAR(Pos(a).x, -8, 1e-3f);
  a->SetEnabled(true);
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_GT(Pos(a).x, -7.5f);
}

}  // namespace
}  // namespace hb
