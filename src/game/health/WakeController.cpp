/*
 * Turns wakingauto into a progress count on screen and, at 100, into one WakingCompleted call on
 * this peer's own player. The flag is set from outside; clearing it early loses the progress, as
 * the next Update zeroes the count.
 */
#include "game/health/WakeController.h"

#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "game/health/DownedPlayers.h"
#include "game/interaction/PlayerRay.h"
#include "net/Network.h"

namespace hb {

void WakeController::Update() {
  if (!wakingauto) {
    fakeTimer = 0;
    if (wakeUpImageFake) wakeUpImageFake->fillAmount = 0;
    if (wakeUpPanelFake) wakeUpPanelFake->SetActive(false);
    return;
  }
  fakeTimer += world().time().deltaTime * kRate;
  if (wakeUpImageFake) wakeUpImageFake->fillAmount = fakeTimer * 0.01f;
  if (wakeUpPanelFake) wakeUpPanelFake->SetActive(true);
  if (fakeTimer < 100) return;
  fakeTimer = 0;
  // Cleared before the announcement, so the next frame does not start a second count.
  wakingauto = false;
  net::Network* n = net::Network::Of(world());
  if (PlayerRay* own = OwnPlayerRay(world())) own->WakingCompleted(n ? n->nickname() : std::string());
}

}  // namespace hb
