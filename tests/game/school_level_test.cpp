// The school level as built from its plan: the plan's checks, the numbered doors, the objects
// the director and later behaviours are wired to, and a navigation mesh over both storeys on
// which every enemy's points and every pick-up can be reached.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "content/Content.h"
#include "content/build/OccluderGrid.h"
#include "content/school/SchoolPlan.h"
#include "content/school/SchoolScene.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "game/interaction/DoorManager.h"
#include "game/interaction/ItemInfo.h"

namespace hb {
namespace {

using content::school::FloorPlan;

TEST(SchoolPlan, TheLevelsPlanIsSoundAndBadPlansNameTheLine) {
  EXPECT_EQ(FloorPlan::School().Validate(), "");
  struct Case {
    std::vector<std::vector<std::string_view>> storeys;
    std::string error;
  } cases[] = {
      {{{"###", "#.#", "###"}}, ""},
      {{{"###", "#.", "###"}}, "storey 0, line 2: 2 cells where the plan is 3 wide"},
      {{{"###", "#.#"}, {"###", "#?#"}}, "storey 1, line 2: unknown cell '?' at column 1"},
      {{{"###"}, {}}, "storey 1: no rows"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloorPlan(c.storeys).Validate(), c.error);
}

class SchoolLevel : public ::testing::Test {
 protected:
  // The world is built once and shared by the tests of this fixture, so a test that moved, removed
  // or renamed objects would change what the later ones see.
  static void SetUpTestSuite() {
    world = new World({.name = "school", .echoLog = false});
    content::RegisterContent(*world);
    world->scenes().Load(content::kSchoolSceneName);
    // The scene becomes active some ticks after Load, so the world is ticked until the active name
    // matches. The bound of 200 ticks, 4 seconds of world time, keeps a load that doesn't finish
    // from hanging the run.
    for (int i = 0; i < 200 && world->scenes().activeName() != content::kSchoolSceneName; ++i) world->Tick(0.02f);
  }
  static void TearDownTestSuite() {
    delete world;
    world = nullptr;
  }
  static World* world;
};
World* SchoolLevel::world = nullptr;

TEST_F(SchoolLevel, DoorsAreNumberedInListOrderAndFoundByNumber) {
  // DoorManager::Instance() takes no world argument, so the scope has to be open before the call
  // for it to answer for this world.
  World::Scope scope(*world);
  DoorManager* doors = DoorManager::Instance();
  ASSERT_NE(doors, nullptr);
  // The minimum keeps the loop below from passing on an empty or nearly empty list.
  ASSERT_GT(doors->allDoors.size(), 20u);
  for (size_t i = 0; i < doors->allDoors.size(); ++i) {
    // Numbers start at 1 while the list starts at 0: allDoors[0] is door 1, and GetMyDoor(1) must
    // return that same object. Reordering the list therefore renumbers the doors.
    EXPECT_EQ(doors->allDoors[i]->doorNumber, static_cast<int>(i) + 1);
    EXPECT_EQ(doors->GetMyDoor(static_cast<int>(i) + 1), doors->allDoors[i].get());
  }
  // 0 and size + 1 are the numbers just outside the valid range, and both must give null rather
  // than a neighbouring door.
  EXPECT_EQ(doors->GetMyDoor(0), nullptr);
  EXPECT_EQ(doors->GetMyDoor(static_cast<int>(doors->allDoors.size()) + 1), nullptr);
}

TEST_F(SchoolLevel, EverySearchedObjectIsPlacedOnceWithItsKind) {
  struct Expect {
    const char* tag;
    size_t count;
  } expected[] = {{"redkey", 1}, {"bluekey", 1}, {"yellowkey", 1}, {"cd", 1}, {"candle1", 1}, {"candle2", 1},
                  {"candle3", 1}, {"candle4", 1}, {"knife", 1}, {"book", 1}, {"dollmask", 1}, {"satan", 1},
                  {"redlock", 1}, {"bluelock", 1}, {"yellowlock", 1}, {"revolver", 1}, {"axe", 1},
                  {"computer", 1}, {"case", 1}, {"cdrom", 1}, {"safe", 1}, {"safenumber", 12}, {"keypad", 11},
                  {"unlockcage", 2 /* inside and outside the cage */}, {"ritualpaper", 1}, {"ratpaper", 1}, {"serialpaper", 1}, {"computerpaper", 1},
                  {"bluekeyinfo", 1}, {"redkeyinfo", 1}, {"rituelcandleinfo", 1}, {"evildollinfo", 1}, {"suicideinfo", 1}};
  // Objects are counted by itemTag, inactive ones included. A tag that no object carries reads as
  // 0 through operator[], so a missing object shows up below as a wrong count.
  std::map<std::string, size_t> seen;
  for (ItemInfo* info : world->FindObjectsOfType<ItemInfo>(true)) ++seen[info->itemTag];
  for (const Expect& e : expected) EXPECT_EQ(seen[e.tag], e.count) << e.tag;
  // Bullets and bandages have a lower limit in place of an exact count, so more of them can be
  // placed without touching this test.
  EXPECT_GE(seen["bullet"], 3u);
  EXPECT_GE(seen["bandage"], 3u);
  for (const char* name : {"horroSafetxt", "serialKey1Txt", "serialKey2Txt", "labkeyCodeTxt", "yellowLight1", "redLight1",
                           "endGameTrigger", "rainEffects", "thunderstormLightEffect", "schoolBell", "laptopCamera",
                           "sitPosition", "cdInDrive", "carriedArea", "elevatorDoor", "insideVolume", "outsideVolume"})
    EXPECT_NE(world->FindIncludingInactive(name), nullptr) << name;
}

// The mesh point under a placed object: pick-ups lie on tables, so the floor next to them.
bool Reachable(World& w, Vec3 from, Vec3 target, std::string* why) {
  NavMeshHit hit;
  // The height is rounded down to the floor of its storey, with a twentieth of a storey as slack.
  // An item at 0.3 storeys gives floor 0 and one at 1.2 gives floor 1; one at 0.97, just under the
  // upper floor, becomes 1.02 and still counts as upstairs.
  Vec3 floor{target.x, std::floor(target.y / content::school::kStoreyHeight + 0.05f) * content::school::kStoreyHeight, target.z};
  if (!w.navigation().SamplePosition(floor, hit, 1.5f)) {
    *why = "no mesh within 1.5";
    return false;
  }
  NavMeshPath path;
  // Finding a path is not enough, because a path can also lead just part of the way; the status
  // must be Complete as well.
  if (!w.navigation().CalculatePath(from, hit.position, path) || path.status != NavMeshPathStatus::Complete) {
    *why = "no complete path";
    return false;
  }
  // The last corner is compared with the sampled mesh point, not with the object itself, which may
  // lie up to 1.5 away on a table.
  Vec3 end = path.corners.back();
  if (Distance(end, hit.position) > 0.3f) {
    *why = "path ends " + std::to_string(Distance(end, hit.position)) + " away";
    return false;
  }
  return true;
}

TEST_F(SchoolLevel, EveryPatrolPointAndPickUpIsReachableOverBothStoreys) {
  World::Scope scope(*world);
  ASSERT_TRUE(world->navigation().hasMesh());
  std::printf("school navigation: %d polygons baked in %.1f ms\n", world->navigation().polygonCount(),
              world->navigation().lastBakeMilliseconds());
  GameObject* spawner = world->Find("SchoolPlayerSpawner");
  ASSERT_NE(spawner, nullptr);
  // All paths start from this one plan position, so the targets that pass are connected with each
  // other too, not just each with some point near it.
  Vec3 start = content::school::PlanToWorld(0, 42.0f, 22.0f);
  std::vector<std::pair<std::string, Vec3>> targets;
  for (GameObject* g : world->objects()) {
    const std::string& n = g->name();
    // Enemy points are recognised by " point " with a space on both sides. A point whose name ends
    // in "point" is not picked up, so renaming points can quietly shrink this list.
    if (n.find(" point ") != std::string::npos) targets.emplace_back(n, g->transform().position());
  }
  // Taken before the pick-ups are appended, so the minimum of 40 further down applies to the enemy
  // points alone.
  size_t points = targets.size();
  for (ItemInfo* info : world->FindObjectsOfType<ItemInfo>(true)) {
    // Just the tags listed here are tested for reachability; others from the count test, such as
    // the locks and the keypad, are left out. A new kind of pick-up has to be added here to be
    // covered.
    static const std::set<std::string> kSearched = {"redkey", "bluekey", "yellowkey", "candle1", "candle2", "candle3",
                                                    "candle4", "knife", "book", "dollmask", "revolver", "axe", "bullet",
                                                    "bandage", "ritualpaper", "ratpaper", "serialpaper", "computerpaper",
                                                    "bluekeyinfo", "redkeyinfo", "rituelcandleinfo", "evildollinfo",
                                                    "suicideinfo", "satan", "computer", "safe"};
    if (kSearched.count(info->itemTag)) targets.emplace_back(info->gameObject().name(), info->transform().position());
  }
  EXPECT_GT(points, 40u);
  int upstairs = 0;
  for (const auto& [name, at] : targets) {
    std::string why;
    // EXPECT rather than ASSERT lets the loop go on, so one run lists all unreachable targets with
    // their position and reason.
    EXPECT_TRUE(Reachable(*world, start, at, &why)) << name << " at " << at.x << "," << at.y << "," << at.z << ": " << why;
    // The comparison adds 1 for a target no lower than half a unit under the upper floor. The
    // count proves that the upper storey really took part in the test.
    upstairs += at.y > content::school::kStoreyHeight - 0.5f;
  }
  EXPECT_GT(upstairs, 10);
}

}  // namespace
}  // namespace hb

namespace hb {
namespace {

// Two storeys of 5 x 3 cells with a wall down the middle column; on the ground floor it has a
// doorway in its middle row.
content::OccluderGrid SmallGrid() {
  content::OccluderGrid g;
  g.width = 5, g.rows = 3, g.storeys = 2, g.cell = 1, g.storeyHeight = 3;
  const char* cells[2][3] = {{"..#..", ".....", "..#.."}, {"..#..", "..#..", "..#.."}};
  // Cells are stored storey by storey, then row by row, then column by column, so a cell's index
  // is (s * 3 + r) * 5 + c. The upstairs wall cell in row 0, column 2 lands at 17.
  for (int s = 0; s < 2; ++s)
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 5; ++c) g.opaque.push_back(cells[s][r][c] == '#');
  return g;
}

TEST(OccluderGrid, WallsHideWhatLiesBehindThemAndDoorwaysShowIt) {
  content::OccluderGrid g = SmallGrid();
  // Makes a small box in the middle of a cell, clear of its borders. Rows run towards negative z,
  // so row 2 spans z -2.7 to -2.3, and the larger offset belongs in the low corner.
  auto box = [](float col, float row, float y) {
    return std::pair<Vec3, Vec3>{{col + 0.3f, y, -row - 0.7f}, {col + 0.7f, y + 0.5f, -row - 0.3f}};
  };
  struct Case {
    Vec3 eye;
    float col, row, y;
    bool seen;
    const char* why;
  } cases[] = {
      {{0.5f, 1.5f, -0.5f}, 4, 0, 0.5f, false, "the wall between"},
      {{0.5f, 1.5f, -1.5f}, 4, 1, 0.5f, true, "straight through the doorway"},
      {{1.5f, 1.5f, -0.5f}, 2, 0, 0.5f, true, "the wall cell itself is seen from beside it"},
      {{0.5f, 1.5f, -0.5f}, 1, 2, 0.5f, true, "same side of the wall"},
      {{0.5f, 4.5f, -0.5f}, 4, 0, 0.5f, false, "upstairs the wall continues"},
      {{0.5f, 1.5f, -2.5f}, 4, 2, 3.2f, false, "the other storey, with the ground floor's wall in the way"},
      {{2.5f, 1.5f, -1.5f}, 4, 0, 3.2f, true, "the other storey from the doorway, both storeys clear"},
  };
  // The first two cases differ just in their row. From column 0 to column 4 the line crosses
  // column 2, which is opaque in row 0 and open in row 1. Boxes at y 3.2 stand on the upper
  // storey, since a storey is 3 high.
  for (const Case& c : cases) {
    auto [lo, hi] = box(c.col, c.row, c.y);
    EXPECT_EQ(g.Sees(c.eye, lo, hi), c.seen) << c.why;
  }
}

TEST(OccluderGrid, AViewSeesAWideRoomGlimpsedAtAnAngleThroughADoorway) {
  // 14 x 5 cells, a wall along row 2 with a doorway two cells wide at columns 4 and 5.
  content::OccluderGrid g;
  g.width = 14, g.rows = 5, g.storeys = 1, g.cell = 1, g.storeyHeight = 3;
  g.opaque.assign(70, 0);
  // Row 2 starts at index 28, so the doorway is the two clear cells 32 and 33. The storage was
  // sized to 14 * 5 = 70 beforehand because this loop writes by index.
  for (int c = 0; c < 14; ++c) g.opaque[static_cast<size_t>(2 * 14 + c)] = c != 4 && c != 5;
  Vec3 eye{3.5f, 1.5f, -3.5f};
  // The view is worked out from the eye alone and then answers for several boxes. Through the
  // doorway's near left corner at x 4, z -3 the line of sight reaches row 0 at x 6, so column 5
  // stays hidden although the box begins there.
  content::OccluderGrid::View view = g.CellsSeenFrom(eye);
  Vec3 wideLo{5.0f, 0, -1.0f}, wideHi{13.0f, 0.2f, 0};  // row 0, columns 5 to 12: only 6 to 8 show
  // Sees with a bare eye position can answer false for a box that is partly visible, whereas the
  // view finds the visible cells. This line pins that difference, so it has to change if the
  // sampling becomes finer.
  EXPECT_FALSE(g.Sees(eye, wideLo, wideHi)) << "a handful of samples misses the glimpse";
  EXPECT_TRUE(g.Sees(view, wideLo, wideHi));
  EXPECT_FALSE(g.Sees(view, {11.0f, 0, -1.0f}, {13.0f, 0.2f, 0})) << "the far end stays behind the wall";
  EXPECT_TRUE(g.Sees(view, {6.0f, 0, -4.0f}, {7.0f, 0.2f, -3.0f})) << "the eye's own side";
}

}  // namespace
}  // namespace hb
