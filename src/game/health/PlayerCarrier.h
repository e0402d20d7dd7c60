#pragma once
// What carries a player off (the clown): its camera, the hand the player hangs from, and the pose
// of the carried body relative to it. The carried player's peer looks through the camera.
#include "engine/core/Behaviour.h"
#include "engine/core/SingleInstance.h"

namespace hb {

class PlayerCarrier : public Behaviour, public SingleInstance<PlayerCarrier, InstanceRule::LastWins> {
  HB_COMPONENT(PlayerCarrier)
 public:
  Ref<GameObject> clownCamera;
  Ref<GameObject> leftHand;
  Ref<GameObject> playerCarriyingPos;
};

}  // namespace hb
