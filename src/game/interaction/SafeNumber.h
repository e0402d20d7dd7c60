#pragma once
// One button of the safe's keypad or of the lab keypad. Safe: 0-9 digits, 10 clears, 11 enters.
// Lab keypad: 0-9 digits, 10 enters.
#include "engine/core/Component.h"

namespace hb {

class SafeNumber : public Component {
  HB_COMPONENT(SafeNumber)
 public:
  int key = 0;
};

}  // namespace hb
