#pragma once
// The school level as data: a floor plan per storey (one character per 1 m cell), the rooms that
// name parts of it, and the table of named placements. SchoolBuilder turns it into the scene; the
// top-down map is drawn from the same data.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/render/Render.h"

namespace hb::content::school {

inline constexpr float kCell = 1.0f;
inline constexpr float kStoreyHeight = 3.5f;
inline constexpr float kSlab = 0.2f;
inline constexpr int kStoreys = 2;

/// Cell characters (see SchoolPlan.cpp for the legend).
namespace cell {
inline constexpr char kNone = ' ', kFloor = '.', kYard = ',', kWall = '#', kFence = '%', kWindow = 'W', kDoor = 'D',
                      kDoorway = 'd', kLabDoor = 'L', kRedLock = 'R', kBlueLock = 'B', kYellowLock = 'Y', kGate = 'G',
                      kStairsEast = '>', kOpen = 'o';
}

class FloorPlan {
 public:
  /// The plans of both storeys; every row of a storey has the same width.
  static const FloorPlan& School();
  FloorPlan(std::vector<std::vector<std::string_view>> storeys);

  /// An empty string when the plan is sound, else what is wrong and where ("storey 1, line 4: ...").
  std::string Validate() const;
  int width() const { return width_; }
  int rows(int storey) const { return static_cast<int>(storeys_.at(static_cast<size_t>(storey)).size()); }
  /// The cell character, or ' ' outside the plan.
  char At(int storey, int col, int row) const;

  static bool Walkable(char c);
  static bool Solid(char c);
  /// A cell that carries a floor slab (everything but nothing and open air).
  static bool HasFloor(char c) { return c != cell::kNone && c != cell::kOpen; }
  static bool Outdoor(char c) { return c == cell::kYard || c == cell::kFence || c == cell::kGate; }

 private:
  std::vector<std::vector<std::string_view>> storeys_;
  int width_ = 0;
};

/// World position of a plan point: column and row (fractions allowed, .5 is a cell's centre), on
/// the floor of a storey, plus a height above it. Row 0 is the north edge (+z).
Vec3 PlanToWorld(int storey, float col, float row, float height = 0);

struct Room {
  std::string name;
  int storey;
  int col0, row0, col1, row1;  // inclusive cell range
  Color floor;
  Pattern floorPattern = Pattern::Tiles;
  /// Ceiling lamps in a grid this many cells apart; 0 for none.
  int lampSpacing = 6;
  bool outdoor = false;
};
const std::vector<Room>& Rooms();
/// The room a cell lies in, or null (walls, doorways, structure).
const Room* RoomAt(int storey, int col, int row);

/// What a placement is; the builder makes each kind's objects.
enum class Kind {
  Key,          // arg: "red", "blue", "yellow"
  FormatCd,
  RitualItem,   // arg: "candle1" .. "candle4", "knife", "book", "dollmask"
  Altar,
  Note,         // arg: the note's object kind ("ritualpaper", ...)
  BulletBox,
  Bandage,
  Revolver,
  Axe,
  Safe,
  SafeCodeText,  // where the safe code is written
  Keypad,
  Computer,
  SerialKeyText,  // arg: "1" or "2"
  LabCodeScreen,
  Cabinet,
  Barrel,
  Desks,         // arg: rows x columns, "3x4"
  Hoop,
  Cage,
  Elevator,
  Bell,
  PatrolPoint,   // arg: the enemy ("granny", "evildoll", "clown", "creature", "rat1".."rat3", "tricycle")
  EnemyStart,    // arg: as PatrolPoint, or "crawler", "corpse", "deadman"
  ScareVolume,   // arg: the scare's entry ("cleanerLab", ...)
  InsideVolume,
  OutsideVolume,
  SpawnPoint,
  EndTrigger,
  RainSource,
  HardcoreLight,  // a red lamp of the hardcore lighting
  Tree,
  Bench,
  Lamppost,
};

struct Placement {
  Kind kind;
  std::string arg;
  int storey;
  float col, row;
  /// Degrees about the vertical axis; 0 faces north (+z).
  float yaw = 0;
  /// Removed in a hardcore game.
  bool hardcoreRemoves = false;
};
const std::vector<Placement>& Placements();

}  // namespace hb::content::school
