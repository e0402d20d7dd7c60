#include "game/computer/ComputerObjectKinds.h"

#include "engine/core/GameObject.h"
#include "game/computer/ComputerManager.h"
#include "game/interaction/PlayerRay.h"
#include "game/level/SchoolGameManager.h"
#include "net/NetworkView.h"

namespace hb {

namespace {

bool HoldsFormatCd() {
  SchoolGameManager* level = SchoolGameManager::Instance();
  return level && level->hasFormatCd;
}

bool CdInDrive(const ComputerManager& c) { return c.cdInDrive && c.cdInDrive->activeSelf(); }

// The CD can go in while the tray stands open, the drive is empty and the players have the CD.
bool CanPutCd(const ComputerManager& c) { return !CdInDrive(c) && HoldsFormatCd() && c.trayOpen(); }

ObjectKind Monitor() {
  return {{"computer"}, FixedPrompt("Press to use the computer"), [](const RayTarget& t) {
            ComputerManager* c = t.object.GetComponent<ComputerManager>();
            if (!c) return;
            if (!c->laptopisUsed) t.ray.TakeComputerSeat(*c);
            else t.ray.ShowWarning("The computer is currently in use.");
          }};
}

ObjectKind Case() {
  return {{"case"}, FixedPrompt("Press to start the computer"), [](const RayTarget& t) {
            ComputerManager* c = ComputerManager::Instance();
            if (!c) return;
            if (!c->computerIsOpened) net::Rpc(t.ray, &PlayerRay::OpenComputerRPC);
            else t.ray.ShowWarning("The computer is already running");
          }};
}

ObjectKind Drive() {
  return {{"cdrom"},
          [](const RayTarget&) -> std::string {
            ComputerManager* c = ComputerManager::Instance();
            return c && CanPutCd(*c) ? "Press to put cd" : "Press to interact the CD-ROM";
          },
          [](const RayTarget& t) {
            ComputerManager* c = ComputerManager::Instance();
            if (!c) return;
            if (c->computerIsOpened) {
              if (CanPutCd(*c)) c->DropCD();
              else c->ROMINTERACT();
            } else if (CanPutCd(*c)) {
              c->DropCD();
            } else {
              t.ray.ShowWarning("You have to run the computer");
            }
          }};
}

}  // namespace

std::vector<ObjectKind> ComputerObjectKinds() { return {Monitor(), Case(), Drive()}; }

}  // namespace hb
