#pragma once
// The level's safe as placed: the code the room host drew, what has been typed on this peer,
// and what opening it does. Code entry comes with the safe's behaviour.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"

namespace hb {

class Safe : public Component {
  HB_COMPONENT(Safe)
 public:
  /// The code in decimal digits; empty until the room host has drawn it.
  std::string safeCode;
  std::string playerTrayingSafeCode;
  EventList<> openSafeEvents;
};

}  // namespace hb
