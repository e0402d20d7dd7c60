// What every enemy shares: the player list, the sight test, target resolution, the door opener
// and the patrol choice, on a real physics scene and navigation mesh.
#include <functional>

#include "game/enemies/DoorOpener.h"
#include "game/enemies/Patrol.h"
#include "game/enemies/SightTest.h"
#include "enemy_scene.h"

namespace hb::test {
namespace {

// Places players, doors and Granny in small peer levels, steps the worlds, and checks what the
// enemy code reports. A table case builds a fresh EnemyPeers, so nothing carries over to the next.
// The order is place, then PlayerConnected to rebuild the player list, then the query, because the
// sight test, AllPlayerDie and FindByName all read that list. Seen gathers the names in the order
// the sight test calls back, so comparing vectors checks order as well as membership.
std::vector<std::string> Seen(EnemyLevel& level) {
  World::Scope scope(level.world);
  std::vector<std::string> seen;
  SightTest().CheckAmISeePlayer(*level.list, level.granny->head->transform(),
                                [&](const std::string& name) { seen.push_back(name); });
  return seen;
}

struct SightCase {
  const char* what;
  std::function<void(EnemyLevel&)> place;
  std::vector<std::string> seen;
};

// Granny stands at the origin looking along +z; the wall spans x -3..3 at z 6.
TEST(EnemySight, WhoTheEyeSeesInOneFrame) {
  // Positions are chosen so that one cause decides. The wall is 0.3 thick, so its far face is at z
  // 6.15, just where a capsule of radius 0.35 at z 6.5 begins. The point (5, 0.5) lies about 84
  // degrees off +z. The line to (12, 12) passes z 6 at x 6, clear of the wall, so distance of
  // about 17 is what hides that player.
  const std::vector<SightCase> cases = {
      {"in full view", [](EnemyLevel& l) { l.AddPlayer("Ann", {0, 0, 4}); }, {"Ann"}},
      {"behind a wall, however close", [](EnemyLevel& l) { l.AddPlayer("Ann", {0, 0, 6.5f}); }, {}},
      {"behind a closed door",
       [](EnemyLevel& l) {
         // The leaf is 2.2 high and centred at y 1.1, so it reaches from the floor to above the
         // pivot height of 1.6.
         l.AddDoor({0, 1.1f, 3}, false);
         l.AddPlayer("Ann", {0, 0, 4.5f});
       },
       {}},
      {"behind another player both count, in list order",
       [](EnemyLevel& l) {
         // The farther player is added first, so the expected order can only come from the list,
         // not from distance.
         l.AddPlayer("Far", {0, 0, 5});
         l.AddPlayer("Near", {0, 0, 3});
       },
       {"Far", "Near"}},
      {"two in view: both, in list order",
       [](EnemyLevel& l) {
         l.AddPlayer("Ann", {-2, 0, 4});
         l.AddPlayer("Bob", {2, 0, 4});
       },
       {"Ann", "Bob"}},
      {"a downed player in full view",
       [](EnemyLevel& l) { l.AddPlayer("Ann", {0, 0, 4})->playerRay->die = true; }, {}},
      {"behind her back", [](EnemyLevel& l) { l.AddPlayer("Ann", {0, 0, -4}); }, {}},
      {"outside the cone", [](EnemyLevel& l) { l.AddPlayer("Ann", {5, 0, 0.5f}); }, {}},
      {"past the range", [](EnemyLevel& l) { l.AddPlayer("Ann", {12, 0, 12}); }, {}},
      {"the seventh player is never seen",
       [](EnemyLevel& l) {
         // Six downed players at x -3 to 2 fill the first six places. The seventh stands nearer
         // than they do and in the open, so only its place in the list keeps it unseen.
         for (int i = 0; i < 6; ++i) l.AddPlayer("Down" + std::to_string(i), {-3.0f + i, 0, 3})->playerRay->die = true;
         l.AddPlayer("Seventh", {0, 0, 2});
       },
       {}},
  };
  for (const SightCase& c : cases) {
    EnemyPeers peers({"Ann"});
    EnemyLevel& level = peers.Level(0);
    c.place(level);
    {
      // The list is rebuilt only after place has added the players, and the scope closes before
      // the frame ticks the worlds.
      World::Scope scope(level.world);
      level.list->PlayerConnected();
    }
    peers.Frame();
    EXPECT_EQ(Seen(level), c.seen) << c.what;
  }
}

TEST(EnemySight, APlayerWhoLeftIsSkipped) {
  EnemyPeers peers({"Ann"});
  EnemyLevel& level = peers.Level(0);
  PlayerSetup* gone = level.AddPlayer("Gone", {1, 0, 4});
  level.AddPlayer("Ann", {-1, 0, 4});
  {
    World::Scope scope(level.world);
    level.list->PlayerConnected();
    level.world.Destroy(&gone->gameObject());
  }
  peers.Frame();
  // The destroyed player still takes up an entry, since the list was not rebuilt after Destroy.
  // The sight test therefore has to step over a dead entry to reach Ann.
  EXPECT_EQ(level.list->players.size(), 2u);
  EXPECT_EQ(Seen(level), std::vector<std::string>{"Ann"});
}

TEST(EnemyPlayerList, AllPlayerDieCountsTheFirstSixStanding) {
  struct Case {
    const char* what;
    std::vector<bool> down;
    bool allDown;
  };
  // With nobody in the list there is nobody standing, so the answer is true. In the last case six
  // are down and the seventh stands, yet the answer stays true.
  const std::vector<Case> cases = {
      {"empty list", {}, true},
      {"one down, one standing", {true, false}, false},
      {"all down", {true, true}, true},
      {"only the seventh stands", {true, true, true, true, true, true, false}, true},
  };
  for (const Case& c : cases) {
    EnemyPeers peers({"Ann"});
    EnemyLevel& level = peers.Level(0);
    for (size_t i = 0; i < c.down.size(); ++i)
      level.AddPlayer("P" + std::to_string(i), {float(i), 0, -8})->playerRay->die = c.down[i];
    World::Scope scope(level.world);
    level.list->PlayerConnected();
    EXPECT_EQ(level.list->AllPlayerDie(), c.allDown) << c.what;
  }
}

TEST(EnemyPlayerList, PlayerConnectedRebuildsTheListOnEveryPeer) {
  EnemyPeers peers({"Ann", "Bob"});
  for (size_t i = 0; i < 2; ++i) {
    peers.Level(i).AddPlayer("Ann", {0, 0, 3});
    peers.Level(i).AddPlayer("Bob", {1, 0, 3});
  }
  {
    // Only the second peer makes the call, so the first peer's list shows whether it travelled.
    World::Scope scope(*peers.worlds[1]);
    peers.Level(1).dollManager->PlayerConnected();
  }
  peers.Run(0.5f);
  for (size_t i = 0; i < 2; ++i) {
    // Stops the test before players[1] is read from a list that is too short.
    ASSERT_EQ(peers.Level(i).list->players.size(), 2u);
    EXPECT_EQ(PlayerList::SetupOf(peers.Level(i).list->players[1])->playerName, "Bob");
  }
}

TEST(EnemyTarget, TheLastMatchWinsAndAnUnknownNameKeepsTheTarget) {
  EnemyPeers peers({"Ann"});
  EnemyLevel& level = peers.Level(0);
  level.AddPlayer("Ann", {0, 0, 3});
  PlayerSetup* second = level.AddPlayer("Ann", {2, 0, 3});
  World::Scope scope(level.world);
  level.list->PlayerConnected();
  // Both players are called Ann, so getting the second shows that the search runs on past the
  // first match.
  EXPECT_EQ(level.list->FindByName("Ann"), &second->gameObject());
  EXPECT_EQ(level.list->FindByName("Nobody"), nullptr);
}

TEST(EnemyDoors, AClosedDoorOpensAndTheOpenerReArmsAfterASecondALockedOneStaysShut) {
  EnemyPeers peers({"Ann"});
  EnemyLevel& level = peers.Level(0);
  Door* open = level.AddDoor({0, 1.1f, 1.2f}, false);
  Door* locked = level.AddDoor({-8, 1.1f, 1.2f}, true);
  peers.Frame();
  World::Scope scope(level.world);
  DoorOpener opener;
  GameObject* eye = level.granny->head.get();

  // The locked door comes first, while the opener is armed. The doors stand 8 apart, far beyond
  // the reach of 1.5, so each run can meet only one.
  level.granny->transform().SetPosition({-8, 0, 0});
  opener.Run(*level.manager, eye->transform(), 1.5f);
  EXPECT_FALSE(locked->anim->GetBool("open"));
  // A locked door does not use up the opener, which is why the next run can open the other door at
  // once.
  EXPECT_TRUE(opener.youcanopendoor);

  level.granny->transform().SetPosition({0, 0, 0});
  opener.Run(*level.manager, eye->transform(), 1.5f);
  EXPECT_TRUE(open->anim->GetBool("open"));
  EXPECT_FALSE(opener.youcanopendoor);
  // 0.9 s is still inside the one-second wait; the further 0.2 s makes 1.1 s and passes it.
  peers.Run(0.9f);
  EXPECT_FALSE(opener.youcanopendoor);
  peers.Run(0.2f);
  EXPECT_TRUE(opener.youcanopendoor);
}

TEST(EnemyPatrol, TwoPointsAlwaysGiveTheOtherOneAndASinglePointItself) {
  Random random(7);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(DrawPatrolPoint(random, 2, 0, true), 1);
    EXPECT_EQ(DrawPatrolPoint(random, 2, 1, true), 0);
  }
  // With a single point the current one is the only answer, even though the flag asks for a
  // different one.
  EXPECT_EQ(DrawPatrolPoint(random, 1, 0, true), 0);
  bool drewCurrent = false;
  // With the flag off the current point may be drawn again. One hit in 50 draws is enough, and the
  // fixed seed keeps the outcome the same on each run.
  for (int i = 0; i < 50; ++i) drewCurrent |= DrawPatrolPoint(random, 2, 0, false) == 0;
  EXPECT_TRUE(drewCurrent);
}

}  // namespace
}  // namespace hb::test
