// PlayerRay's side of the school computer: taking and leaving its seat. The seated player sees
// the computer's screen through its camera and works it with the pointer.
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "game/computer/ComputerManager.h"
#include "game/interaction/PlayerRay.h"
#include "game/level/SchoolGameManager.h"
#include "game/player/FirstPersonController.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "net/NetworkView.h"

namespace hb {

namespace {
// Null without a level or when the level has no such object; SitDown and StandUp are handed that
// null as it is.
GameObject* ExitHint() {
  SchoolGameManager* level = SchoolGameManager::Instance();
  return level ? level->exitComputerInfo.get() : nullptr;
}
}  // namespace

void PlayerRay::DeclareComputer(net::NetworkCalls& calls) {
  using enum net::RpcTarget;
  using enum net::ViewKind;
  calls.Rpc("SitChairRPC2", &PlayerRay::SitChairRPC2, All, PlayerObject);
  calls.Rpc("UpChairRPC2", &PlayerRay::UpChairRPC2, All, PlayerObject);
  calls.Operation("ExitComputer", &PlayerRay::ExitComputer);
  calls.Operation("InteractComputer", &PlayerRay::InteractComputer);
  calls.Operation("InteractComputerCase", &PlayerRay::InteractComputerCase);
  calls.Operation("InteractCdRom", &PlayerRay::InteractCdRom);
}

ComputerManager* PlayerRay::seatedComputer() const { return currentComputerManager.get(); }

// As at the laptop, and the pointer is freed too so that the screen can be clicked.
void PlayerRay::TakeComputerSeat(ComputerManager& computer) {
  // Set before the RPC goes out, because SitChairRPC2 tells the sitter's own peer from the others
  // by this field being filled.
  currentComputerManager = &computer;
  computer.playerRay = this;
  SitDown(computer.laptopCamera.get(), ExitHint());
  net::Rpc(*this, &PlayerRay::SitChairRPC2);
  if (cnvs) cnvs->SetEnabled(false);
}

void PlayerRay::ExitComputer() { ReleaseComputerSeat(true); }

// With takeUpWeapon false the seat is given up in full and only the hand triggers at the end are
// skipped.
void PlayerRay::ReleaseComputerSeat(bool takeUpWeapon) {
  ComputerManager* computer = currentComputerManager.get();
  // Tested before any change, so a call made while the computer does not count as used leaves the
  // seat as it is and sends nothing.
  if (!computer || !computer->laptopisUsed) return;
  // Cleared early, so a second call stops at the test above and sends no second UpChairRPC2; the
  // local pointer still serves the steps below.
  currentComputerManager = nullptr;
  // If the computer names another ray by now, that link must survive this player's leaving.
  if (computer->playerRay.get() == this) computer->playerRay = nullptr;
  // Typing stops with the seat: the key field must not keep the keyboard.
  if (InputField* focused = world().ui().focused(); focused && focused == computer->serialInputfield.get())
    world().ui().SetFocus(nullptr);
  StandUp(computer->laptopCamera.get(), ExitHint());
  net::Rpc(*this, &PlayerRay::UpChairRPC2);
  if (cnvs) cnvs->SetEnabled(true);
  ApplyPointer();
  Animator* hands = fpsCharacter ? fpsCharacter->handAnim.get() : nullptr;
  if (!takeUpWeapon || !hands) return;
  if (revolverObj && revolverObj->activeSelf()) hands->SetTrigger("revolver");
  if (horrorAxeObj && horrorAxeObj->activeSelf()) hands->SetTrigger("axe");
}

void PlayerRay::InteractComputer() {
  ComputerManager* c = ComputerManager::Instance();
  if (!c) return;
  if (!c->laptopisUsed) TakeComputerSeat(*c);
  else ShowWarning("The computer is currently in use.");
}

void PlayerRay::InteractComputerCase() {
  ComputerManager* c = ComputerManager::Instance();
  if (!c) return;
  if (!c->computerIsOpened) net::Rpc(*this, &PlayerRay::OpenComputerRPC);
  else ShowWarning("The computer is already running");
}

void PlayerRay::InteractCdRom() {
  ComputerManager* c = ComputerManager::Instance();
  if (!c) return;
  // A disc that can be taken comes first, even while the computer is open; ROMINTERACT is reached
  // only when there is none to take.
  if (c->CanTakeCd()) c->DropCD();
  else if (c->computerIsOpened) c->ROMINTERACT();
  else ShowWarning("You have to run the computer");
}

// The last argument is true only on the peer whose own TakeComputerSeat filled
// currentComputerManager.
void PlayerRay::SitChairRPC2() {
  if (ComputerManager* computer = ComputerManager::Instance())
    TakeSeatPlace(computer->laptopisUsed, computer->sitPosition.get(), currentComputerManager.get() != nullptr);
}

void PlayerRay::UpChairRPC2() {
  if (ComputerManager* computer = ComputerManager::Instance()) LeaveSeatPlace(computer->laptopisUsed);
}

}  // namespace hb
