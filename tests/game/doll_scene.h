/*
 * Builds the same enemy scene once per peer and gives tests short ways to drive it. A DollLevel
 * adds its figures and quests to an EnemyLevel that already exists, and bakes the navigation mesh
 * last, when they are in place. DollPeers makes one such scene for each of its base's levels in
 * the same order, so one index picks the matching world, level and doll scene. A test acts on a
 * peer through On, which makes that peer's world current, and then moves time on for the peers
 * together.
 */
#pragma once
// The enemy test level with the evil doll, three rats, the tricycle and the objectives 4 and 7 on
// every peer, wired as the school wires them.
#include "content/characters/EvilDollFigure.h"
#include "content/characters/RatFigure.h"
#include "content/characters/TricycleFigure.h"
#include "enemy_scene.h"
#include "game/enemies/EvilDoll.h"
#include "game/enemies/EvilDollBody.h"
#include "game/enemies/Rat.h"
#include "game/enemies/RatIcons.h"
#include "game/enemies/RatManager.h"
#include "game/enemies/Tricycle.h"
#include "game/level/QuestPanel.h"

namespace hb::test {

struct DollLevel {
  // Each peer builds its own copy of these objects, so the ids are fixed numbers that match
  // between peers and differ from one another.
  static constexpr uint32_t kQuestView = 20, kRatView = 42, kTricycleView = 43;

  explicit DollLevel(EnemyLevel& l) : level(l) {
    World& w = l.world;
    World::Scope scope(w);
    std::vector<GameObject*> dollPoints;
    for (Vec3 p : {Vec3{-12, 0, 12}, Vec3{12, 0, 12}, Vec3{0, 0, -14}}) dollPoints.push_back(Point("dollPoint", p));
    doll = content::BuildEvilDoll(w, {.position = {0, 0, 0}, .patrolPoints = dollPoints, .players = l.list,
                                      .manager = l.dollManager});
    GameObject* end = w.CreateObject("endGameTrigger");
    end->SetActive(false);
    doll->endGameTrigger = end;
    GameObject* r = w.CreateObject("RatManager");
    r->AddComponent<net::NetworkView>(kRatView);
    rats = r->AddComponent<RatManager>();
    icons = w.CreateObject("RatIcons")->AddComponent<RatIcons>();
    doll->ratIcons = icons;
    // Rats are numbered from 1 but stored from index 0: rat 2 is rats[1] and stands at z = 4. Rats
    // and icons are added in step, so one index fits both lists.
    for (int n = 1; n <= 3; ++n) {
      GameObject* icon = w.CreateObject("ratIcon");
      content::RatPlacement at{.position = {-8.0f, 0, 2.0f * static_cast<float>(n)}, .ratNumber = n,
                               .points = {Point("ratPoint", {-14, 0, 2}), Point("ratPoint", {-14, 0, -6})}, .icon = icon};
      rats->rats.emplace_back(content::BuildRat(w, at));
      icons->ratIcons.emplace_back(icon);
    }
    tricycle = content::BuildTricycle(w, {.position = {8, 0, 0}, .yawDegrees = 0,
                                          .points = {Point("trikePoint", {8, 0, 10}), Point("trikePoint", {8, 0, -10})},
                                          .players = l.list, .viewId = kTricycleView});
    doll->tricycle = &tricycle->gameObject();
    Quests();
    EXPECT_TRUE(w.navigation().Bake());
  }

  GameObject* Point(const char* name, Vec3 at) {
    GameObject* p = level.world.CreateObject(name);
    p->transform().SetPosition(at);
    return p;
  }

  void Quests() {
    GameObject* q = level.world.CreateObject("QuestPanel");
    q->AddComponent<net::NetworkView>(kQuestView);
    quests = q->AddComponent<QuestPanel>();
    for (int n : {4, 7}) {
      GameObject* line = level.world.CreateObject("objective", &q->transform());
      auto* o = line->AddComponent<Objective>();
      o->number = n;
      quests->allObjectives.emplace_back(o);
      // Objective 4 starts visible and 7 hidden, which lets a test see the step from one to the
      // other.
      line->SetActive(n == 4);
    }
  }

  // Numbers other than 4 give objective 7, so a call with another number does not fail.
  Objective& Line(int n) const { return *quests->allObjectives[n == 4 ? 0 : 1]; }

  /// Turns the doll to look at `at`.
  void Face(Vec3 at) {
    // The height is dropped so that the doll turns without tilting. The point must not lie
    // straight above or below it, or no direction is left.
    Vec3 d = at - doll->transform().position();
    doll->transform().SetRotation(Quat::LookRotation({d.x, 0, d.z}));
  }

  // A reference and not a copy: the level must outlive this object.
  EnemyLevel& level;
  EvilDoll* doll = nullptr;
  RatManager* rats = nullptr;
  RatIcons* icons = nullptr;
  Tricycle* tricycle = nullptr;
  QuestPanel* quests = nullptr;
};

/// Peers with the doll level on each.
struct DollPeers : EnemyPeers {
  explicit DollPeers(std::vector<std::string> names, float delay = 0.06f, float jitter = 0.04f)
      : EnemyPeers(std::move(names), delay, jitter) {
    for (auto& l : levels) dolls.push_back(std::make_unique<DollLevel>(*l));
  }
  // The scenes refer to the base's levels, so they are released first, while those still exist.
  ~DollPeers() { dolls.clear(); }
  DollLevel& Doll(size_t i) { return *dolls[i]; }
  /// Runs `fn` on peer i's world.
  template <typename F>
  void On(size_t i, F fn) {
    World::Scope scope(*worlds[i]);
    fn(*dolls[i]);
  }
  template <typename F>
  bool RunUntil(F done, float limit) {
    for (float t = 0; t < limit; t += kDt) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  std::vector<std::unique_ptr<DollLevel>> dolls;
};

}  // namespace hb::test
