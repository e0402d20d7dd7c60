#pragma once
// The waking timer on the downed player's peer: while a rescuer holds "Interact" on them, the
// rescuer's copy here counts ten seconds, shows the downed player's progress bar and then
// announces the waking from this peer's own player.
#include "engine/core/Behaviour.h"

namespace hb {

class Image;
class PlayerRay;

class WakeController : public Behaviour {
  HB_COMPONENT(WakeController)
 public:
  /// Progress per second, out of 100.
  static constexpr float kRate = 10;

  Ref<Image> wakeUpImageFake;
  Ref<GameObject> wakeUpPanelFake;
  bool wakingauto = false;
  float fakeTimer = 0;
  Ref<PlayerRay> playerRay;

  void Update() override;
};

}  // namespace hb
