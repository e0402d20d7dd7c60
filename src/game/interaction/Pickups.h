#pragma once
// The numbered pick-ups of a level. RPCs name a pick-up by its number, so every peer must number
// them alike.
#include "engine/core/Component.h"

namespace hb {

/// A revolver or an axe lying in the level (its ItemInfo says which).
class Revolver : public Component {
  HB_COMPONENT(Revolver)
 public:
  int number = 0;
};

class BulletBox : public Component {
  HB_COMPONENT(BulletBox)
 public:
  int bulletNumber = 0;
};

class Bandage : public Component {
  HB_COMPONENT(Bandage)
 public:
  int bandageCount = 0;
};

}  // namespace hb
