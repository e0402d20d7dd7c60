#pragma once
// A posed figure takes one of eleven idle poses at random each time it is enabled.
#include "engine/core/Behaviour.h"

namespace hb {

class poses : public Behaviour {
  HB_COMPONENT(poses)
 public:
  int pose = 0;
  void OnEnable() override;
};

}  // namespace hb
