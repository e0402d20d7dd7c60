#pragma once
// The level's numbered doors. RPCs name a door by its number, so every peer must hold the same
// list in the same order; the level builds it with the numbers stored on the doors.
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/interaction/Door.h"

namespace hb {

class DoorManager : public Behaviour, public SingleInstance<DoorManager, InstanceRule::KeepFirst> {
  HB_COMPONENT(DoorManager)
 public:
  std::vector<Ref<Door>> allDoors;

  /// The first door of allDoors with that number, or null.
  Door* GetMyDoor(int doorNumber) const;
  /// Numbers the doors 1, 2, ... in the order of allDoors.
  void SetNumberedAllDoors();

  /// One manager per scene: a second one removes its own object. The first adds the ray's rows
  /// for doors, the safe and the keypad.
  void Awake() override;
};

}  // namespace hb
