// Granny on two peers, 60 to 100 ms apart, chasing a player who walks in circles through the real
// garage: every peer moves her on its own copy, so this measures how far the copies drift apart.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/characters/GrannyFigure.h"
#include "engine/animation/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/enemies/EvilDollControllerManager.h"
#include "game/enemies/Granny.h"
#include "game/enemies/GrannyManager.h"
#include "game/enemies/PlayerList.h"
#include "garage_fixture.h"

namespace hb::testing {
namespace {

constexpr uint32_t kDollView = 41;
constexpr uint32_t kGrannyView = 40;

Granny* PlaceGranny(World& w) {
  World::Scope scope(w);
  GameObject* doll = w.CreateObject("EvilDoll");
  auto* list = doll->AddComponent<PlayerList>();
  doll->AddComponent<net::NetworkView>(kDollView);
  doll->AddComponent<EvilDollControllerManager>()->playerList = list;
  std::vector<GameObject*> points;
  for (Vec3 p : {Vec3{-4.5f, 0, -3.5f}, Vec3{4.5f, 0, 3.5f}}) {
    points.push_back(w.CreateObject("grannyPoint"));
    points.back()->transform().SetPosition(p);
  }
  content::GrannyObjects g = content::BuildGranny(w, {.position = {-4.5f, 0, 3.5f}, .yawDegrees = 135,
                                                      .patrolPoints = points, .players = list,
                                                      .managerViewId = kGrannyView});
  EXPECT_TRUE(w.navigation().Bake());
  list->PlayerConnected();
  return g.granny;
}

TEST(GrannyAcrossPeers, TheTwoCopiesComeBackWithinAMetreAtOnceThroughChasesStrikesAndPatrols) {
  GaragePeers peers;
  net::LoopbackHubOptions o;
  o.conditions.delaySeconds = 0.06f;
  o.conditions.jitterSeconds = 0.04f;
  peers.hub = std::make_unique<net::LoopbackHub>(o);
  peers.Add({"Ann"});
  peers.Add({"Bob", 70});
  peers.IntoGarage();
  std::vector<Granny*> grannies;
  for (auto& w : peers.worlds) grannies.push_back(PlaceGranny(*w));
  {
    World::Scope scope(*peers.worlds[1]);
    GrannyManager::Instance()->Trigger();
  }
  // Ann walks a wide circle.
  peers.worlds[0]->input().SetAxis("Vertical", 0.6f);
  peers.worlds[0]->input().SetAxis("MouseX", 0.15f);
  float worst = 0, worstInChase = 0, chased = 0, apart = 0, longestApart = 0;
  for (float t = 0; t < 30; t += 0.02f) {
    peers.Run(0.02f);
    const float d = Distance(grannies[0]->transform().position(), grannies[1]->transform().position());
    worst = std::max(worst, d);
    apart = d > 1.0f ? apart + 0.02f : 0;
    longestApart = std::max(longestApart, apart);
    if (grannies[0]->myEnum == GrannyEnum::Follow || grannies[1]->myEnum == GrannyEnum::Follow) {
      worstInChase = std::max(worstInChase, d);
      chased += 0.02f;
    }
  }
  std::printf("granny drift between two peers (60-100 ms): worst %.3f m, worst while chasing %.3f m, "
              "longest more than 1 m apart %.2f s, chased %.1f s\n",
              worst, worstInChase, longestApart, chased);
  EXPECT_GT(chased, 1.0f) << "she saw Ann and ran after her";
  // Two copies can take different ways round the garage's furniture; the host's correction brings
  // them together again within a few tenths of a second.
  EXPECT_LT(longestApart, 0.5f);
}

}  // namespace
}  // namespace hb::testing
