#pragma once
// Makes a player's own screen interface take pointer input; switched off on remote copies.
#include "engine/core/Behaviour.h"

namespace hb {

class CanvasRaycaster : public Behaviour {
  HB_COMPONENT(CanvasRaycaster)
};

}  // namespace hb
