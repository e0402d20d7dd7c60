#pragma once
// One line of the objectives panel: its number, and whether it has been completed (final).
#include "engine/core/Component.h"

namespace hb {

class Objective : public Component {
  HB_COMPONENT(Objective)
 public:
  int number = 0;
  bool completed = false;
};

}  // namespace hb
