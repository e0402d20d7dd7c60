#pragma once
// Hides its own object a while after each time it is shown (muzzle flashes, the hit marker).
#include "engine/core/Behaviour.h"

namespace hb {

class Closer : public Behaviour {
  HB_COMPONENT(Closer)
 public:
  float time = 0.1f;
  void OnEnable() override;
};

}  // namespace hb
