#pragma once
// The garage's own state: the radio, the hardcore switch and its mark, and the laptop hint.
// Hardcore mode is off whenever the garage loads; the switch turns it on for the coming level on
// every peer alike, through the garage's scene view.
#include "engine/core/Behaviour.h"
#include "net/NetworkCalls.h"

namespace hb {

class AudioSource;
class Toggle;
class Animator;

class GarageManager : public Behaviour, public SingleInstance<GarageManager, InstanceRule::KeepFirst> {
  HB_COMPONENT(GarageManager)
 public:
  static void Declare(net::NetworkCalls& calls);

  Ref<AudioSource> radioSource;
  Ref<GameObject> computerExitInfo;
  /// The switch control: its state and its animation controller ("Switch On", "Switch Off").
  Ref<Toggle> hardcoreSwitch;
  Ref<Animator> hardcoreSwitchAnimator;
  Ref<GameObject> _hardcoreIcon;

  /// Bound to the switch turning on / off (on any peer).
  void OpenHardcoreMode();
  void CloseHardcoreMode();
  void OpenHardcoreModeRPC();
  void CloseHardcoreModeRPC();
  /// The radio's volume: 0.3 when `_off` is true, 0 otherwise.
  void SetRadio(bool _off);

  void Awake() override;

 private:
  void Apply(bool on);
  void ShowSwitch(bool on);
  bool applying_ = false;
};

}  // namespace hb
