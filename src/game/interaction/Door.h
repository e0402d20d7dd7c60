#pragma once
// A door, cabinet door, safe door or cage door as the level places it: its number in the door
// list that every peer shares, whether it starts locked, and which sounds it takes. Opening and
// closing come with the door behaviour; the level only stores what each door is. Until a door
// can move, the level gives its leaf a static collider (cheaper for every physics step); the
// behaviour that swings it makes the collider a moving one.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/EventList.h"

namespace hb {

class Door : public Component {
  HB_COMPONENT(Door)
 public:
  /// The door's animation; its bool "open" is the door's state.
  Ref<Animator> anim;
  bool doorLocked = false;
  /// The door's place in DoorManager::allDoors, from 1.
  int doorNumber = 0;
  bool isMetalDoor = false;
  bool isSafe = false;
  bool isMetalCabinet = false;
  /// Fired the first time the door is opened.
  EventList<> DoorEvents;
};

}  // namespace hb
