#include "game/interaction/DoorManager.h"

#include "engine/core/World.h"

namespace hb {

DoorManager* DoorManager::Instance() {
  World* w = World::Current();
  return w ? w->GetInstance<DoorManager>() : nullptr;
}

Door* DoorManager::GetMyDoor(int doorNumber) const {
  for (const Ref<Door>& d : allDoors)
    if (d && d->doorNumber == doorNumber) return d.get();
  return nullptr;
}

void DoorManager::SetNumberedAllDoors() {
  int n = 0;
  for (Ref<Door>& d : allDoors) {
    ++n;
    if (d) d->doorNumber = n;
  }
}

void DoorManager::Awake() {
  if (DoorManager* other = world().GetInstance<DoorManager>(); other && other != this) {
    world().Destroy(&gameObject());
    return;
  }
  world().PublishInstance(this);
}

void DoorManager::OnDestroy() { world().UnpublishInstance(this); }

}  // namespace hb
