#pragma once
// Builds the school level from its plan (SchoolPlan): the structure (floors, ceilings, walls,
// windows, fences, stairs), the numbered doors and the three locks, room lamps, and every placed
// object. Level geometry is merged into boxes of up to kMaxMergeCells cells a side, so the level
// has few static colliders and meshes while each mesh stays small enough to be culled and lit
// by the lamps near it only.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace hb {
class AudioSource;
class BoxCollider;
class Door;
class Keypad;
class Paper;
class Rigidbody;
class Text;
}  // namespace hb

namespace hb::content::school {

inline constexpr int kMaxMergeCells = 8;
inline constexpr float kDoorHeight = 2.2f;
inline constexpr uint32_t kKeypadViewId = 33;

struct LockParts {
  /// The padlock's parts: kinematic until the lock opens.
  std::vector<Rigidbody*> bodies;
  /// The chains across the doorway.
  GameObject* barrier = nullptr;
};

/// What the level director and later behaviours are wired to.
struct SchoolObjects {
  std::vector<Door*> doors;  // in number order
  GameObject* redKeyObj = nullptr;
  GameObject* blueKeyObj = nullptr;
  GameObject* yellowkeyObj = nullptr;
  GameObject* formatCdObj = nullptr;
  /// candle1 .. candle4, knife, book, dollmask: lying in the level, and standing on the altar.
  std::array<GameObject*, 7> ritualObjs{};
  std::array<GameObject*, 7> altarObjs{};
  BoxCollider* satanTriggerZone = nullptr;
  /// Red, blue, yellow.
  std::array<LockParts, 3> locks;
  /// paper1 .. paper9.
  std::array<Paper*, 9> papers{};
  GameObject* safe = nullptr;
  GameObject* laptopCamera = nullptr;
  Text* horroSafetxt = nullptr;
  Text* serialKey1Txt = nullptr;
  Text* serialKey2Txt = nullptr;
  Text* labkeyCodeTxt = nullptr;
  AudioSource* schoolBell = nullptr;
  std::vector<GameObject*> closeHardcoreObjects;
  GameObject* yellowLight1 = nullptr;
  GameObject* redLight1 = nullptr;
  std::vector<Vec3> spawnPoints;
  GameObject* endGameTrigger = nullptr;
  GameObject* rainEffects = nullptr;
  GameObject* thunderstormLightEffect = nullptr;
  /// Patrol point groups by enemy ("granny", ...): the group's children are the points.
  std::map<std::string, GameObject*> patrols;
  /// Every pick-up the players search for (keys, CD, ritual items, notes, weapons, supplies).
  std::vector<GameObject*> pickUps;
  // Doors' devices: the lab keypad and the safe's door.
  Keypad* keypad = nullptr;
  Door* safeDoor = nullptr;
};

/// Builds the structure and every placement of the plan into the world's current scene.
SchoolObjects BuildSchoolLevel(World& w);

// The parts, for the builder's own files.
void BuildStructure(World& w, SchoolObjects& out);
void BuildPlacements(World& w, SchoolObjects& out);
/// The door sounds, and what the keypad's right code and the safe's opening do to their doors.
void WireDoorDevices(World& w, SchoolObjects& out);

}  // namespace hb::content::school
