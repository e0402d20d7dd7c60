#pragma once
// A held item (revolver, axe): the local pose it takes in a character model's right hand.
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace hb {

class HandObject : public Component {
  HB_COMPONENT(HandObject)
 public:
  Vec3 pos;
  Vec3 rot;  // local Euler angles, degrees
  Vec3 scale = Vec3::One();
};

}  // namespace hb
