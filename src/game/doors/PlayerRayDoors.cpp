// PlayerRay's part in doors, the safe and the keypad: the RPCs that toggle a door and sound the
// safe on every peer (the handlers run on the copy of the sending player's object), and what
// "Interact" does at them.
#include "engine/core/GameObject.h"
#include "game/doors/Keypad.h"
#include "game/interaction/Door.h"
#include "game/interaction/DoorManager.h"
#include "game/interaction/PlayerRay.h"
#include "game/interaction/Safe.h"
#include "game/level/SchoolGameManager.h"
#include "net/NetworkView.h"

namespace hb {

namespace {
Safe* LevelSafe() {
  SchoolGameManager* d = SchoolGameManager::Instance();
  return d ? d->safe.get() : nullptr;
}
}  // namespace

void PlayerRay::DeclareDoors(net::NetworkCalls& calls) {
  using enum net::RpcTarget;
  using enum net::ViewKind;
  calls.Rpc("DoorInteract", &PlayerRay::DoorInteract, All, PlayerObject);
  calls.Rpc("OpenSafeRPC", &PlayerRay::OpenSafeRPC, All, PlayerObject);
  calls.Rpc("ErorrSfxForSave", &PlayerRay::ErorrSfxForSave, All, PlayerObject);
  calls.Rpc("AddKeySafeSfx", &PlayerRay::AddKeySafeSfx, All, PlayerObject);
  calls.Operation("InteractSafeNumber", &PlayerRay::InteractSafeNumber);
  calls.Operation("InteractKeypad", &PlayerRay::InteractKeypad);
}

// A number no door carries changes nothing.
void PlayerRay::DoorInteract(int doorNumber) {
  DoorManager* doors = DoorManager::Instance();
  if (Door* door = doors ? doors->GetMyDoor(doorNumber) : nullptr) door->DoorInteract();
}

void PlayerRay::OpenSafeRPC() {
  if (SchoolGameManager* d = SchoolGameManager::Instance()) d->OpenSafe();
}

void PlayerRay::ErorrSfxForSave() {
  if (Safe* safe = LevelSafe()) safe->ErrorSfx();
}

void PlayerRay::AddKeySafeSfx() {
  if (Safe* safe = LevelSafe()) safe->AddKeySfx();
}

void PlayerRay::OpenSafe() { net::Rpc(*this, &PlayerRay::OpenSafeRPC); }
void PlayerRay::ErrorSafe() { net::Rpc(*this, &PlayerRay::ErorrSfxForSave); }

void PlayerRay::InteractDoor(Door& door, const std::string& lockedWarning) {
  if (door.doorLocked) {
    ShowWarning(lockedWarning);
    door.LockedSfx();
  } else if (!door.doorDelay) {
    net::Rpc(*this, &PlayerRay::DoorInteract, door.doorNumber);
  }
}

// The open or error call of the press goes out before its click.
void PlayerRay::InteractSafeNumber(int key) {
  Safe* safe = LevelSafe();
  if (!safe) return;
  safe->AddKey(key, *this);
  net::Rpc(*this, &PlayerRay::AddKeySafeSfx);
}

void PlayerRay::InteractKeypad(int key) {
  if (Keypad* pad = Keypad::Instance()) pad->AddKey(key);
}

}  // namespace hb
