/*
 * Passes the laptop's controls on to the seated player's ray, and switches the dll window on all
 * peers through a pair of scene RPCs. While playerRay is empty the forwarded controls do nothing;
 * the dll window does not depend on it.
 */
#include "game/lobby/LaptopManager.h"

#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "game/interaction/PlayerRay.h"
#include "net/NetworkView.h"

namespace hb {

void LaptopManager::Declare(net::NetworkCalls& calls) {
  using enum net::RpcTarget;
  using enum net::ViewKind;
  calls.Operation("OpenDatabase", &LaptopManager::OpenDatabase);
  calls.Operation("CloseDatabase", &LaptopManager::CloseDatabase);
  calls.Operation("OpenSchoolContent", &LaptopManager::OpenSchoolContent);
  calls.Operation("StartSchoolOperation", &LaptopManager::StartSchoolOperation);
  calls.Operation("OpenDllPanel", &LaptopManager::OpenDllPanel);
  calls.Operation("CloseDllPanel", &LaptopManager::CloseDllPanel);
  calls.Operation("ExitLaptop", &LaptopManager::ExitLaptop);
  // The target is All, so the pressing peer changes its own window through the RPC as well;
  // OpenDllPanel touches no panel itself.
  calls.Rpc("OpenDllPanelRPC", &LaptopManager::OpenDllPanelRPC, All, Scene);
  calls.Rpc("CloseDllPanelRPC", &LaptopManager::CloseDllPanelRPC, All, Scene);
}

void LaptopManager::OpenDatabase() {
  if (playerRay) playerRay->OpenDatabase();
}

void LaptopManager::CloseDatabase() {
  if (playerRay) playerRay->CloseDatabase();
}

void LaptopManager::OpenSchoolContent() {
  if (playerRay) playerRay->OpenSchoolContent();
}

// The button's state is the guard: a second press (by click or by name) finds it off.
void LaptopManager::StartSchoolOperation() {
  Button* start = startSchoolOperationButton.get();
  if (!playerRay || (start && !start->interactable)) return;
  playerRay->StartSchoolOperation();
  // Switched off only after the ray was told, so a press made while playerRay is empty leaves the
  // button usable for a later one.
  if (start) start->interactable = false;
}

void LaptopManager::ExitLaptop() {
  if (playerRay) playerRay->ExitLaptop();
}

void LaptopManager::OpenDllPanel() { net::Rpc(*this, &LaptopManager::OpenDllPanelRPC); }
void LaptopManager::CloseDllPanel() { net::Rpc(*this, &LaptopManager::CloseDllPanelRPC); }

void LaptopManager::OpenDllPanelRPC() {
  if (dllPanel) dllPanel->SetActive(true);
}

void LaptopManager::CloseDllPanelRPC() {
  if (dllPanel) dllPanel->SetActive(false);
}

}  // namespace hb
