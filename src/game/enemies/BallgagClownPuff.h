#pragma once
// The puff the clown appears and vanishes in: a burst of grey-red smoke balls that swell, rise and
// thin out, then the effect removes itself.
#include "engine/core/Behaviour.h"

namespace hb {

class BallgagClownPuff : public Behaviour {
  HB_COMPONENT(BallgagClownPuff)
 public:
  static constexpr float kSeconds = 1.6f;

  void Update() override;

 private:
  float age_ = 0;
};

}  // namespace hb
