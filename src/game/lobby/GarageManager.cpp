#include "game/lobby/GarageManager.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "net/NetworkView.h"

namespace hb {

namespace {
constexpr float kRadioOnVolume = 0.3f;
}

void GarageManager::Declare(net::NetworkCalls& calls) {
  using enum net::RpcTarget;
  using enum net::ViewKind;
  calls.Operation("OpenHardcoreMode", &GarageManager::OpenHardcoreMode);
  calls.Operation("CloseHardcoreMode", &GarageManager::CloseHardcoreMode);
  // Relayed back to the sender too: a switch flipped just as the room leaves for the school either
  // reaches every peer in the relay's order or none, the flipping peer included.
  calls.Rpc("OpenHardcoreModeRPC", &GarageManager::OpenHardcoreModeRPC, AllViaServer, Scene);
  calls.Rpc("CloseHardcoreModeRPC", &GarageManager::CloseHardcoreModeRPC, AllViaServer, Scene);
}

void GarageManager::Awake() {
  world().settings().SetString("hardcoremode", "false");
  if (Toggle* sw = hardcoreSwitch.get())
    sw->onValueChanged.AddListener([this](bool on) {
      if (applying_) return;  // the RPC itself set the switch
      // The switch shows the room's mode: it flips when the call comes back from the relay, so
      // the mode a player saw is the one every peer plays.
      ShowSwitch(!on);
      if (on) OpenHardcoreMode();
      else CloseHardcoreMode();
    });
}

void GarageManager::OpenHardcoreMode() { net::Rpc(*this, &GarageManager::OpenHardcoreModeRPC); }
void GarageManager::CloseHardcoreMode() { net::Rpc(*this, &GarageManager::CloseHardcoreModeRPC); }

void GarageManager::OpenHardcoreModeRPC() { Apply(true); }
void GarageManager::CloseHardcoreModeRPC() { Apply(false); }

void GarageManager::ShowSwitch(bool on) {
  applying_ = true;
  if (hardcoreSwitch) hardcoreSwitch->SetIsOn(on);
  applying_ = false;
}

void GarageManager::Apply(bool on) {
  world().settings().SetString("hardcoremode", on ? "true" : "false");
  if (_hardcoreIcon) _hardcoreIcon->SetActive(on);
  ShowSwitch(on);
  if (hardcoreSwitchAnimator) hardcoreSwitchAnimator->Play(on ? "Switch On" : "Switch Off");
}

void GarageManager::SetRadio(bool _off) {
  if (radioSource) radioSource->volume = _off ? kRadioOnVolume : 0.0f;
}

}  // namespace hb
