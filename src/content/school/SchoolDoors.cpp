// What the school's doors are bound to: the shared door sounds, the lab door that the keypad's
// right code unlocks and opens, and the safe's door that the right safe code opens.
#include "content/build/Blocks.h"
#include "content/school/SchoolBuilder.h"
#include "game/doors/AudioManagerForSchool.h"
#include "game/doors/Keypad.h"
#include "game/interaction/Door.h"
#include "game/interaction/Safe.h"

namespace hb::content::school {

namespace {

// The keypad opens the locked door closest to it.
Door* LockedDoorNearest(const std::vector<Door*>& doors, Vec3 at) {
  Door* found = nullptr;
  for (Door* d : doors)
    if (d->doorLocked && !d->isSafe && (!found || Distance(d->transform().position(), at) < Distance(found->transform().position(), at)))
      found = d;
  return found;
}

// Unlocks the door and opens it through its own toggle (so its first-opening events run) unless
// it is open already; running it twice leaves the door open.
void UnlockAndOpen(Door& door) {
  door.Unlock();
  if (!door.isOpen()) door.DoorInteract();
}

}  // namespace

void WireDoorDevices(World& w, SchoolObjects& out) {
  Empty(w, "AudioManagerForSchool")->AddComponent<AudioManagerForSchool>();
  if (out.keypad) {
    if (Door* lab = LockedDoorNearest(out.doors, out.keypad->transform().position())) {
      Ref<Door> door = lab;
      out.keypad->keyCorrectEvents.AddListener([door] {
        if (door) UnlockAndOpen(*door);
      });
    }
  }
  Safe* safe = out.safe ? out.safe->GetComponent<Safe>() : nullptr;
  if (safe && out.safeDoor) {
    Ref<Door> door = out.safeDoor;
    Ref<Safe> box = safe;
    safe->openSafeEvents.AddListener([door, box] {
      if (door && !door->doorLocked) return;  // opened before: a repeated right entry changes nothing
      if (door) {
        door->Unlock();
        door->anim->SetBool("open", true);
      }
      if (box) box->UnlockSfx();
    });
  }
}

}  // namespace hb::content::school
