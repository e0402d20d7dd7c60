#pragma once
// The number of a character model (boys 1 to 62, girls 63 to 124).
#include "engine/core/Component.h"

namespace hb {

class SelectedCharacterNumber : public Component {
  HB_COMPONENT(SelectedCharacterNumber)
 public:
  int characterNumber = 0;
};

}  // namespace hb
