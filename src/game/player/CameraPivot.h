#pragma once
// Marks a player's camera pivot; enemies and other systems reach the player through it.
#include "engine/core/Component.h"

namespace hb {

class PlayerSetup;

class CameraPivot : public Component {
  HB_COMPONENT(CameraPivot)
 public:
  Ref<PlayerSetup> playerSetup;
};

}  // namespace hb
