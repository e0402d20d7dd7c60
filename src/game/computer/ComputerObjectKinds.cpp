/*
 * Builds the rows that tie the monitor, the case and the drive to a prompt and to an action on the
 * player's ray.
 */
#include "game/computer/ComputerObjectKinds.h"

#include "engine/core/GameObject.h"
#include "game/computer/ComputerManager.h"
#include "game/interaction/PlayerRay.h"

namespace hb {

namespace {

ObjectKind Drive() {
  return {{"cdrom"},
          [](const RayTarget&) -> std::string {
            // Worked out when the prompt is asked for, because the wording depends on the tray,
            // the drive and the CD.
            ComputerManager* c = ComputerManager::Instance();
            return c && c->CanTakeCd() ? "Press to put cd" : "Press to interact the CD-ROM";
          },
          [](const RayTarget& t) { t.ray.InteractCdRom(); }};
}

}  // namespace

std::vector<ObjectKind> ComputerObjectKinds() {
  return {{{"computer"}, FixedPrompt("Press to use the computer"), [](const RayTarget& t) { t.ray.InteractComputer(); }},
          {{"case"}, FixedPrompt("Press to start the computer"), [](const RayTarget& t) { t.ray.InteractComputerCase(); }},
          Drive()};
}

}  // namespace hb
