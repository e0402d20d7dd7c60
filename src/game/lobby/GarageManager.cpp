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

GarageManager* GarageManager::Instance() {
  World* w = World::Current();
  return w ? w->GetInstance<GarageManager>() : nullptr;
}

void GarageManager::Awake() {
  if (!world().GetInstance<GarageManager>()) world().PublishInstance(this);  // unset, or the last garage is gone
  world().settings().SetString("hardcoremode", "false");
  if (auto* v = gameObject().GetComponent<net::NetworkView>()) {
    v->RegisterRpc(this, "OpenHardcoreModeRPC", &GarageManager::OpenHardcoreModeRPC);
    v->RegisterRpc(this, "CloseHardcoreModeRPC", &GarageManager::CloseHardcoreModeRPC);
  }
  RegisterMethod("OpenHardcoreMode", [this](const Args&) { OpenHardcoreMode(); });
  RegisterMethod("CloseHardcoreMode", [this](const Args&) { CloseHardcoreMode(); });
  if (Toggle* sw = hardcoreSwitch.get())
    sw->onValueChanged.AddListener([this](bool on) {
      if (applying_) return;  // the RPC itself set the switch
      if (on) OpenHardcoreMode();
      else CloseHardcoreMode();
    });
}

void GarageManager::OnDestroy() { world().UnpublishInstance(this); }

void GarageManager::OpenHardcoreMode() {
  if (auto* v = gameObject().GetComponent<net::NetworkView>()) v->Rpc("OpenHardcoreModeRPC", net::RpcTarget::All);
  else OpenHardcoreModeRPC();
}

void GarageManager::CloseHardcoreMode() {
  if (auto* v = gameObject().GetComponent<net::NetworkView>()) v->Rpc("CloseHardcoreModeRPC", net::RpcTarget::All);
  else CloseHardcoreModeRPC();
}

void GarageManager::OpenHardcoreModeRPC() { Apply(true); }
void GarageManager::CloseHardcoreModeRPC() { Apply(false); }

void GarageManager::Apply(bool on) {
  world().settings().SetString("hardcoremode", on ? "true" : "false");
  if (_hardcoreIcon) _hardcoreIcon->SetActive(on);
  applying_ = true;
  if (hardcoreSwitch) hardcoreSwitch->SetIsOn(on);
  applying_ = false;
  if (hardcoreSwitchAnimator) hardcoreSwitchAnimator->Play(on ? "Switch On" : "Switch Off");
}

void GarageManager::SetRadio(bool _off) {
  if (radioSource) radioSource->volume = _off ? kRadioOnVolume : 0.0f;
}

}  // namespace hb
