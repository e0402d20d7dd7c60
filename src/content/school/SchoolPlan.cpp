/*
 * Holds the school level as constant data and answers questions about it. The two character grids
 * are wrapped once by FloorPlan::School(), whose cells are read through At and classed by Walkable
 * and Solid. Rooms() and Placements() are separate tables written in the same storey, column and
 * row coordinates, and PlanToWorld turns such a point into a world position. Nothing ties the
 * three sources together, so moving a wall or door in a grid also means adjusting the room ranges
 * and placements around it. The constructor does not check its input; a caller has to ask
 * Validate.
 */
#include "content/school/SchoolPlan.h"

#include <algorithm>

namespace hb::content::school {

namespace {

// Legend, one character per 1 m cell (row 0 is the north side):
//   ' ' nothing            '.' floor indoors      ',' yard ground (outdoors, rain)
//   '#' wall               '%' yard fence          'W' window in a wall
//   'D' doorway with a numbered door               'd' open doorway
//   'L' the lab's door, opened by the keypad       'G' the yard gate, the way to the end
//   'R' 'B' 'Y' doorway barred by the red, blue or yellow lock
//   '>' stairs rising eastwards to the storey above   'o' open air (no floor: the stairwell, the
//                                                      upper half of the basketball hall)
// Storey 0 is the ground floor with the yard; storey 1 is the upper floor.
const std::vector<std::string_view> kGround = {
    R"(###W#####W######W#####W#####################W#####W#####W#######)",
    R"(#............#............#..#..#..#...........................#)",
    R"(#............#............#..#..#..#...........................#)",
    R"(W............#............#..#..#..#...........................W)",
    R"(#............#............##D##D##D#...........................#)",
    R"(#............#............#........#...........................#)",
    R"(#............#............#........#...........................#)",
    R"(#............#............#........#...........................#)",
    R"(W............#............#........#...........................W)",
    R"(#............#............#........#...........................#)",
    R"(#............#............#........#...........................#)",
    R"(#............#............#........#...........................#)",
    R"(######L############D##########D#########B#################D#####)",
    R"(#..............................................................#)",
    R"(#..............................................................#)",
    R"(#..............................................................#)",
    R"(######D#######R##########D######D########ddd########D###########)",
    R"(#............#.........#....#........#.........#...............#)",
    R"(#............#.#########....#........#.........#...............#)",
    R"(#............#.>>>>>>>>#....#........#.........#...............#)",
    R"(W............#.>>>>>>>>#....#........#.........#...............W)",
    R"(#............#.##############........#.........#...............#)",
    R"(#............#.........#....#........#.........#...............#)",
    R"(#............#.........#....#........#.........#...............#)",
    R"(W............#.........#....D........#.........#...............W)",
    R"(#............#.........#....#........#.........#...............#)",
    R"(#............#.........#....#........#.........#...............#)",
    R"(###W#####W#######################W########D#######W#####W###W###)",
    R"(%,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,%)",
    R"(%,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,%)",
    R"(%,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,%)",
    R"(%,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,%)",
    R"(%,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,%)",
    R"(%,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,%)",
    R"(%,,,,,###D###,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,%)",
    R"(%,,,,,#.....#,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,%)",
    R"(%,,,,,#.....#,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,%)",
    R"(%,,,,,#.....#,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,%)",
    R"(%,,,,,#.....#,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,%)",
    R"(%,,,,,#######,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,%)",
    R"(%,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,%)",
    R"(%,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,%)",
    R"(%,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,%)",
    R"(%,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,%)",
    R"(%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%GGGG%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%)",
    R"(%,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,%)",
    R"(%,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,%)",
    R"(%,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,%)",
    R"(%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%)",};

// Cells line up with kGround by column and row, so the open cells at columns 15 to 22, rows 19 and
// 20 lie exactly above the '>' cells there; a change to the stairs has to be made in both grids.
// Column 23 on those rows is a wall below but floor here, which is where the eastward climb
// arrives. The open block at columns 36 to 62 is the top of the basketball hall. East of column
// 35, rows 13 to 27 are padded with spaces because Validate wants every row as wide as the ground
// floor's.
const std::vector<std::string_view> kUpper = {
    R"(###W#####W######W#####W#######W#########W#####W#####W#####W#####)",
    R"(#............#............#........#ooooooooooooooooooooooooooo#)",
    R"(#............#............#........#ooooooooooooooooooooooooooo#)",
    R"(W............#............#........#ooooooooooooooooooooooooooo#)",
    R"(#............#............#........#ooooooooooooooooooooooooooo#)",
    R"(#............#............#........#ooooooooooooooooooooooooooo#)",
    R"(#............#............#........#ooooooooooooooooooooooooooo#)",
    R"(#............#............#........#ooooooooooooooooooooooooooo#)",
    R"(W............#............#........#ooooooooooooooooooooooooooo#)",
    R"(#............#............#........#ooooooooooooooooooooooooooo#)",
    R"(#............#............#........#ooooooooooooooooooooooooooo#)",
    R"(#............#............#........#ooooooooooooooooooooooooooo#)",
    R"(######D############D##########Y#################################)",
    R"(#..................................#                            )",
    R"(#..................................#                            )",
    R"(#..................................#                            )",
    R"(######D###########D##########D######                            )",
    R"(#............#..........#..........#                            )",
    R"(#............#.########.#..........#                            )",
    R"(#............#.oooooooo.#..........#                            )",
    R"(W............#.oooooooo.#..........#                            )",
    R"(#............#.########.#..........#                            )",
    R"(#............#..........#..........#                            )",
    R"(#............#..........#..........#                            )",
    R"(W............#..........#..........#                            )",
    R"(#............#..........#..........#                            )",
    R"(#............#..........#..........#                            )",
    R"(###W#####W########W###########W#####                            )",};

}  // namespace

// The plan is built on the first call and then shared, so references to it stay good for the rest
// of the run. It reads kGround and kUpper, which are themselves filled during start-up, so do not
// call it from a static initialiser in another source file. The order of the two arguments fixes
// the storey numbers: kGround becomes 0 and kUpper 1.
const FloorPlan& FloorPlan::School() {
  static const FloorPlan plan({kGround, kUpper});
  return plan;
}

// Takes the widest row of all storeys as the plan's width, so a single overlong row makes every
// other row count as too short in Validate. The rows are views, not copies: the characters they
// point to must outlive the plan, which string literals do. An empty plan keeps the width at 0.
FloorPlan::FloorPlan(std::vector<std::vector<std::string_view>> storeys) : storeys_(std::move(storeys)) {
  for (const auto& s : storeys_)
    for (std::string_view r : s) width_ = std::max(width_, static_cast<int>(r.size()));
}

// Stops at the first problem, going storey by storey and row by row, with a row's width tested
// before its characters. It covers only shape and alphabet: whether doors lead anywhere, or rooms
// and placements fit the grid, is not examined. All storeys share one width, but their row counts
// may differ, as the 49 rows of the ground floor and the 28 of the upper floor do.
std::string FloorPlan::Validate() const {
  // Has to list the same characters as the constants in namespace cell. A new cell kind that is
  // added there but not here makes every plan using it fail with "unknown cell".
  static constexpr std::string_view kKnown = " .,#%WDdLRBYG>o";
  if (storeys_.empty()) return "no storeys";
  for (size_t s = 0; s < storeys_.size(); ++s) {
    if (storeys_[s].empty()) return "storey " + std::to_string(s) + ": no rows";
    for (size_t r = 0; r < storeys_[s].size(); ++r) {
      std::string where = "storey " + std::to_string(s) + ", line " + std::to_string(r + 1) + ": ";
      std::string_view row = storeys_[s][r];
      // With a width of 64, a row that lost one character gives "63 cells where the plan is 64
      // wide". Without this test a dropped character would shift everything to its right one cell
      // west and still look like a plausible plan.
      if (static_cast<int>(row.size()) != width_)
        return where + std::to_string(row.size()) + " cells where the plan is " + std::to_string(width_) + " wide";
      for (size_t c = 0; c < row.size(); ++c)
        if (kKnown.find(row[c]) == std::string_view::npos)
          return where + "unknown cell '" + std::string(1, row[c]) + "' at column " + std::to_string(c);
    }
  }
  return {};
}

// Accepts any coordinates, so callers can look at the neighbours of an edge cell without testing
// bounds first. The storeys differ in depth: row 30 is yard on storey 0, but storey 1 ends at row
// 27, so the same column and row give kNone there.
char FloorPlan::At(int storey, int col, int row) const {
  // Negative values must be turned away before the casts to size_t below, where -1 would become a
  // huge index.
  if (storey < 0 || storey >= static_cast<int>(storeys_.size()) || col < 0 || row < 0) return cell::kNone;
  const auto& s = storeys_[static_cast<size_t>(storey)];
  // Compares with this row's own length rather than width_, so a plan with uneven rows can still
  // be read without running past the end of a short one. The row test comes first because the
  // column test indexes by row.
  if (row >= static_cast<int>(s.size()) || col >= static_cast<int>(s[static_cast<size_t>(row)].size())) return cell::kNone;
  return s[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

// Tells whether the plan lets someone pass through a cell, not whether it is passable at this
// moment: the keypad door, the three coloured locks and the yard gate count as walkable although
// they may be shut. A new cell character falls to the default and blocks the way until it is
// listed here.
bool FloorPlan::Walkable(char c) {
  switch (c) {
    case cell::kFloor: case cell::kYard: case cell::kDoor: case cell::kDoorway: case cell::kLabDoor:
    case cell::kRedLock: case cell::kBlueLock: case cell::kYellowLock: case cell::kGate: case cell::kStairsEast:
      return true;
    default:
      return false;
  }
}

// Not the opposite of Walkable. Open air and empty cells are neither solid nor walkable, so code
// that needs to know whether one can stand somewhere must ask Walkable instead of negating this.
bool FloorPlan::Solid(char c) { return c == cell::kWall || c == cell::kFence || c == cell::kWindow; }

// Rows grow southwards while +z points north, hence the minus sign on the row. Whole numbers are
// cell corners: column 2, row 2 on storey 1 gives {2, 3.5, -2}, the north-west corner of that
// cell, while 2.5 and 2.5 give its centre. The height is added to the storey's floor, so the same
// height works on both storeys.
Vec3 PlanToWorld(int storey, float col, float row, float height) {
  return {col * kCell, static_cast<float>(storey) * kStoreyHeight + height, -row * kCell};
}

const std::vector<Room>& Rooms() {
  // Each range covers a room's inside and leaves out the walls around it: the Laboratory ends at
  // column 12, column 13 is wall, and Classroom 1 starts at 14. The stair hall ends at column 22
  // while the landing above it reaches 23, since the upper floor has floor where the ground floor
  // has a wall. A lamp spacing of 0 gives a room no lamp grid.
  static const std::vector<Room> rooms = {
      {"Laboratory", 0, 1, 1, 12, 11, Color::Hex(0x8a9290), Pattern::Tiles, 5},
      {"Classroom 1", 0, 14, 1, 25, 11, Color::Hex(0x6b5338), Pattern::Planks, 6},
      {"Toilets", 0, 27, 1, 34, 11, Color::Hex(0x7d8a86), Pattern::Checker, 5},
      {"Basketball hall", 0, 36, 1, 62, 11, Color::Hex(0x8a6a3c), Pattern::Planks, 9},
      {"Corridor", 0, 1, 13, 62, 15, Color::Hex(0x5c5a52), Pattern::Tiles, 7},
      {"Computer room", 0, 1, 17, 12, 26, Color::Hex(0x4d5660), Pattern::Tiles, 6},
      {"Stair hall", 0, 14, 17, 22, 26, Color::Hex(0x55524a), Pattern::Tiles, 6},
      {"Elevator", 0, 24, 17, 27, 20, Color::Hex(0x3f4244), Pattern::Stripes, 0},
      {"Store room", 0, 24, 22, 27, 26, Color::Hex(0x4a4238), Pattern::Noise, 0},
      {"Safe room", 0, 29, 17, 36, 26, Color::Hex(0x5a4636), Pattern::Planks, 6},
      {"Entrance hall", 0, 38, 17, 46, 26, Color::Hex(0x6a665c), Pattern::Checker, 5},
      {"Classroom 2", 0, 48, 17, 62, 26, Color::Hex(0x6b5338), Pattern::Planks, 6},
      {"Yard", 0, 1, 28, 62, 43, Color::Hex(0x2f3a2a), Pattern::Noise, 0, true},
      {"Shed", 0, 7, 35, 11, 38, Color::Hex(0x3a3026), Pattern::Planks, 0},
      {"Road", 0, 1, 45, 62, 47, Color::Hex(0x2a2a2c), Pattern::Noise, 0, true},
      {"Library", 1, 1, 1, 12, 11, Color::Hex(0x5a3c2c), Pattern::Planks, 5},
      {"Classroom 3", 1, 14, 1, 25, 11, Color::Hex(0x6b5338), Pattern::Planks, 6},
      {"Altar room", 1, 27, 1, 34, 11, Color::Hex(0x3a2222), Pattern::Bricks, 0},
      {"Upper corridor", 1, 1, 13, 34, 15, Color::Hex(0x5c5a52), Pattern::Tiles, 7},
      {"Classroom 4", 1, 1, 17, 12, 26, Color::Hex(0x6b5338), Pattern::Planks, 6},
      {"Stair landing", 1, 14, 17, 23, 26, Color::Hex(0x55524a), Pattern::Tiles, 6},
      {"Cage room", 1, 25, 17, 34, 26, Color::Hex(0x3c3834), Pattern::Noise, 0},
  };
  return rooms;
}

// Walks the table from the top and returns the first entry whose range holds the cell, bounds
// included, so the order of entries matters wherever ranges overlap. For storey 0, column 12, row
// 11 is still the Laboratory, while column 13, row 5 is the wall beside it and gives null. The
// pointer refers to the static table and stays good for the whole run.
const Room* RoomAt(int storey, int col, int row) {
  for (const Room& r : Rooms())
    if (r.storey == storey && col >= r.col0 && col <= r.col1 && row >= r.row0 && row <= r.row1) return &r;
  return nullptr;
}

// Where everything stands. The locks give the search its order: the red key (ground floor) opens
// the stairs, the blue key (upstairs) the basketball hall, the yellow key (in the hall) the altar
// room. The safe's code is written in the toilets and the safe holds the format CD; the lab's
// code shows on the library's screen once the computer has drawn it.
const std::vector<Placement>& Placements() {
  using K = Kind;
  // Columns and rows are plan points, often set just off a wall: the wall at column 35 begins at
  // 35.0, so the safe code at 34.98 hangs 2 cm in front of it, and its yaw of 270 turns it west
  // into the toilets. The safe and the format CD share one point and must move together. Some
  // arguments are lookup keys: SchoolScares.cpp finds enemy starts and scare volumes by kind and
  // argument, so a renamed one is no longer found. Entries that leave out the yaw face north.
  static const std::vector<Placement> placements = {
      // Keys, CD, ritual items and the altar.
      {K::Key, "red", 0, 61.5f, 25.3f, 180},
      {K::Key, "blue", 1, 2.0f, 2.0f, 90},
      {K::Key, "yellow", 0, 61.3f, 1.8f, 0},
      {K::FormatCd, "", 0, 33.0f, 26.45f, 0},
      {K::RitualItem, "candle1", 0, 10.5f, 37.5f, 0},
      {K::RitualItem, "candle2", 0, 26.6f, 25.5f, 0},
      {K::RitualItem, "candle3", 1, 11.5f, 25.5f, 0},
      {K::RitualItem, "candle4", 0, 37.5f, 10.5f, 0},
      {K::RitualItem, "knife", 0, 11.3f, 2.0f, 0},
      {K::RitualItem, "book", 1, 6.5f, 10.5f, 0},
      {K::RitualItem, "dollmask", 1, 33.5f, 25.5f, 0},
      {K::Altar, "", 1, 31.0f, 3.0f, 180},
      // The nine notes.
      {K::Note, "ritualpaper", 0, 24.5f, 10.5f, 0},
      {K::Note, "ratpaper", 0, 33.5f, 10.0f, 0},
      {K::Note, "serialpaper", 0, 2.0f, 25.5f, 0},
      {K::Note, "computerpaper", 0, 45.5f, 25.5f, 0},
      {K::Note, "redkeyinfo", 0, 17.0f, 2.5f, 0},
      {K::Note, "bluekeyinfo", 1, 33.0f, 14.0f, 0},
      {K::Note, "rituelcandleinfo", 0, 35.5f, 18.0f, 0},
      {K::Note, "evildollinfo", 1, 11.5f, 2.0f, 0},
      {K::Note, "suicideinfo", 0, 25.0f, 18.0f, 0},
      // Weapons and supplies.
      {K::Revolver, "", 0, 2.0f, 6.0f, 90},
      {K::Axe, "", 0, 8.0f, 37.8f, 0},
      {K::BulletBox, "", 0, 3.0f, 2.0f, 0},
      {K::BulletBox, "", 0, 56.5f, 17.8f, 0, true},
      {K::BulletBox, "", 1, 21.5f, 17.5f, 0},
      {K::BulletBox, "", 0, 40.0f, 1.8f, 0},
      {K::Bandage, "", 0, 28.0f, 6.0f, 0},
      {K::Bandage, "", 0, 12.0f, 18.0f, 0, true},
      {K::Bandage, "", 1, 2.0f, 14.0f, 0},
      {K::Bandage, "", 1, 20.5f, 2.0f, 0, true},
      // Devices and the places where codes are written.
      {K::Safe, "", 0, 33.0f, 26.45f, 0},
      {K::SafeCodeText, "", 0, 34.98f, 8.0f, 270},
      {K::Keypad, "", 0, 7.6f, 13.02f, 180},
      {K::Computer, "", 0, 6.5f, 26.4f, 0},
      {K::SerialKeyText, "1", 0, 12.98f, 21.5f, 270},
      {K::SerialKeyText, "2", 1, 1.02f, 21.5f, 90},
      {K::LabCodeScreen, "", 1, 6.5f, 1.1f, 180},
      {K::Bell, "", 0, 31.5f, 13.15f, 180},
      // Hiding places and furniture.
      {K::Cabinet, "", 0, 10.0f, 15.6f, 0},
      {K::Cabinet, "", 0, 50.0f, 15.6f, 0},
      {K::Cabinet, "", 0, 1.4f, 14.0f, 90},
      {K::Cabinet, "", 1, 12.4f, 6.0f, 270},
      {K::Cabinet, "", 1, 33.0f, 17.6f, 180},
      {K::Cabinet, "", 0, 62.4f, 21.0f, 270},
      {K::Barrel, "", 0, 25.0f, 23.0f, 0},
      {K::Barrel, "", 0, 59.0f, 40.0f, 0},
      {K::Barrel, "", 0, 61.5f, 9.0f, 0},
      {K::Barrel, "", 0, 12.5f, 42.5f, 0},
      {K::Desks, "3x4", 0, 19.5f, 6.5f, 0},
      {K::Desks, "3x5", 0, 55.5f, 21.5f, 0},
      {K::Desks, "3x4", 1, 19.5f, 6.5f, 0},
      {K::Desks, "3x3", 1, 6.5f, 21.5f, 0},
      {K::Hoop, "", 0, 36.6f, 6.5f, 90},
      {K::Hoop, "", 0, 62.4f, 6.5f, 270},
      {K::Cage, "", 1, 29.5f, 21.5f, 0},
      {K::Elevator, "", 0, 25.5f, 18.5f, 0},
      // Enemies: where each stands when the level loads and the points each one wanders between.
      {K::EnemyStart, "granny", 0, 5.5f, 8.0f, 0},
      {K::EnemyStart, "evildoll", 0, 50.0f, 14.0f, 270},
      {K::EnemyStart, "clown", 1, 31.5f, 24.5f, 0},
      {K::EnemyStart, "creature", 0, 9.5f, 36.5f, 0},
      {K::EnemyStart, "tricycle", 1, 4.0f, 14.0f, 90},
      {K::EnemyStart, "rat1", 0, 31.0f, 9.0f, 0},
      {K::EnemyStart, "rat2", 0, 26.0f, 24.0f, 0},
      {K::EnemyStart, "rat3", 0, 45.0f, 8.0f, 0},
      {K::EnemyStart, "crawler", 1, 28.0f, 14.0f, 0},
      {K::EnemyStart, "corpse", 1, 3.0f, 19.0f, 0},
      {K::EnemyStart, "deadman", 0, 26.5f, 23.5f, 0},
      {K::PatrolPoint, "granny", 0, 4.0f, 4.0f},
      {K::PatrolPoint, "granny", 0, 10.0f, 9.0f},
      {K::PatrolPoint, "granny", 0, 6.0f, 14.0f},
      {K::PatrolPoint, "granny", 0, 20.0f, 14.0f},
      {K::PatrolPoint, "granny", 0, 6.0f, 21.0f},
      {K::PatrolPoint, "granny", 0, 20.0f, 8.0f},
      {K::PatrolPoint, "granny", 0, 30.0f, 8.0f},
      {K::PatrolPoint, "granny", 0, 32.5f, 21.0f},
      {K::PatrolPoint, "evildoll", 0, 3.0f, 14.0f},
      {K::PatrolPoint, "evildoll", 0, 30.0f, 14.5f},
      {K::PatrolPoint, "evildoll", 0, 60.0f, 14.0f},
      {K::PatrolPoint, "evildoll", 0, 42.0f, 21.0f},
      {K::PatrolPoint, "evildoll", 0, 55.0f, 25.0f},
      {K::PatrolPoint, "evildoll", 0, 10.0f, 20.0f},
      {K::PatrolPoint, "evildoll", 1, 18.0f, 14.0f},
      {K::PatrolPoint, "evildoll", 1, 20.0f, 24.0f},
      {K::PatrolPoint, "evildoll", 1, 8.0f, 5.0f},
      {K::PatrolPoint, "evildoll", 0, 30.0f, 33.0f},
      {K::PatrolPoint, "clown", 1, 3.0f, 14.0f},
      {K::PatrolPoint, "clown", 1, 32.0f, 14.5f},
      {K::PatrolPoint, "clown", 1, 20.0f, 4.0f},
      {K::PatrolPoint, "clown", 1, 8.0f, 24.0f},
      {K::PatrolPoint, "clown", 1, 23.0f, 22.0f},
      {K::PatrolPoint, "clown", 1, 29.5f, 18.0f},
      {K::PatrolPoint, "creature", 0, 5.0f, 30.0f},
      {K::PatrolPoint, "creature", 0, 30.0f, 40.0f},
      {K::PatrolPoint, "creature", 0, 58.0f, 31.0f},
      {K::PatrolPoint, "creature", 0, 45.0f, 42.0f},
      {K::PatrolPoint, "creature", 0, 20.0f, 35.0f},
      {K::PatrolPoint, "creature", 0, 40.0f, 30.0f},
      {K::PatrolPoint, "rat1", 0, 28.0f, 7.0f},
      {K::PatrolPoint, "rat1", 0, 33.5f, 9.5f},
      {K::PatrolPoint, "rat1", 0, 30.5f, 5.5f},
      {K::PatrolPoint, "rat2", 0, 24.8f, 25.5f},
      {K::PatrolPoint, "rat2", 0, 26.8f, 22.5f},
      {K::PatrolPoint, "rat2", 0, 30.0f, 24.0f},
      {K::PatrolPoint, "rat3", 0, 40.0f, 5.0f},
      {K::PatrolPoint, "rat3", 0, 58.0f, 3.0f},
      {K::PatrolPoint, "rat3", 0, 50.0f, 10.0f},
      {K::PatrolPoint, "tricycle", 1, 3.0f, 14.5f},
      {K::PatrolPoint, "tricycle", 1, 33.0f, 14.0f},
      {K::PatrolPoint, "tricycle", 1, 17.0f, 13.5f},
      {K::PatrolPoint, "tricycle", 1, 26.0f, 15.0f},
      // Scares: the trigger volumes and the objects they move.
      {K::ScareVolume, "cleanerLab", 0, 6.5f, 10.0f},
      {K::ScareVolume, "cleanerBasketball", 0, 42.0f, 9.0f},
      {K::ScareVolume, "cleanerClass", 1, 19.5f, 10.5f},
      {K::ScareVolume, "woman", 1, 24.0f, 14.0f},
      {K::ScareVolume, "corpse", 1, 6.5f, 18.0f},
      {K::ScareVolume, "deadman", 0, 25.5f, 22.5f},
      {K::ScareVolume, "toilet", 0, 30.5f, 6.0f},
      {K::ScareVolume, "elevator", 0, 25.5f, 19.0f},
      {K::ScareVolume, "creatureFigure", 0, 9.5f, 33.0f},
      // Inside and outside, at the two doors between the building and the yard.
      {K::InsideVolume, "", 0, 42.5f, 26.0f},
      {K::OutsideVolume, "", 0, 42.5f, 28.6f},
      {K::OutsideVolume, "", 0, 9.5f, 33.3f},
      {K::InsideVolume, "", 0, 9.5f, 35.4f},
      // Arrival, end and weather.
      {K::SpawnPoint, "", 0, 40.0f, 21.0f, 180},
      {K::SpawnPoint, "", 0, 44.0f, 21.0f, 180},
      {K::SpawnPoint, "", 0, 40.0f, 23.5f, 180},
      {K::SpawnPoint, "", 0, 44.0f, 23.5f, 180},
      {K::EndTrigger, "", 0, 32.0f, 46.5f},
      {K::RainSource, "", 0, 16.0f, 36.0f},
      {K::RainSource, "", 0, 32.0f, 36.0f},
      {K::RainSource, "", 0, 48.0f, 36.0f},
      {K::RainSource, "", 0, 32.0f, 46.0f},
      {K::HardcoreLight, "", 0, 10.5f, 14.5f},
      {K::HardcoreLight, "", 0, 31.5f, 14.5f},
      {K::HardcoreLight, "", 0, 52.5f, 14.5f},
      {K::HardcoreLight, "", 1, 10.5f, 14.5f},
      {K::HardcoreLight, "", 1, 27.5f, 14.5f},
      // The yard.
      {K::Tree, "", 0, 4.0f, 41.0f},
      {K::Tree, "", 0, 20.0f, 30.5f},
      {K::Tree, "", 0, 52.0f, 38.0f},
      {K::Tree, "", 0, 27.0f, 41.5f},
      {K::Tree, "", 0, 60.0f, 34.0f},
      {K::Bench, "", 0, 36.0f, 31.0f, 180},
      {K::Bench, "", 0, 48.0f, 31.0f, 180},
      {K::Lamppost, "", 0, 24.0f, 36.0f},
      {K::Lamppost, "", 0, 42.0f, 36.0f},
      {K::Lamppost, "", 0, 33.5f, 42.8f},
  };
  return placements;
}

}  // namespace hb::content::school
