#pragma once
// Test controls for the screen damage effect on the same object: ten points down or up.
#include "engine/core/Behaviour.h"
#include "game/health/ScreenDamage.h"

namespace hb {

class TriggerHealth : public Behaviour {
  HB_COMPONENT(TriggerHealth)
 public:
  static constexpr float kStep = 10;
  static void Declare(ComponentCalls& calls) {
    calls.Operation("DecreaseHealth", &TriggerHealth::DecreaseHealth);
    calls.Operation("IncreaseHealth", &TriggerHealth::IncreaseHealth);
  }
  void DecreaseHealth() { Change(-kStep); }
  void IncreaseHealth() { Change(kStep); }

 private:
  void Change(float by) {
    if (auto* s = GetComponent<ScreenDamage>()) s->SetCurrentHealth(s->CurrentHealth() + by);
  }
};

}  // namespace hb
