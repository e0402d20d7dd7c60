/*
 * Finds doors by number with a linear scan, numbers them by list position, and lets the one
 * manager that stays add the door rows to the world's object-kind table.
 */
#include "game/interaction/DoorManager.h"

#include "engine/core/World.h"
#include "game/doors/DoorObjectKinds.h"

namespace hb {

Door* DoorManager::GetMyDoor(int doorNumber) const {
  for (const Ref<Door>& d : allDoors)
    if (d && d->doorNumber == doorNumber) return d.get();
  return nullptr;
}

void DoorManager::SetNumberedAllDoors() {
  int n = 0;
  for (Ref<Door>& d : allDoors) {
    // Empty entries are counted too: with a null second entry, the third door still gets number 3.
    ++n;
    if (d) d->doorNumber = n;
  }
}

void DoorManager::Awake() {
  if (DoorManager* holder = world().GetInstance<DoorManager>(); holder && holder != this) {
    world().Destroy(&gameObject());
    return;
  }
  ObjectKindTable& kinds = ObjectKindTable::Of(world());
  for (ObjectKind& k : DoorObjectKinds()) kinds.Add(std::move(k));
}

}  // namespace hb
