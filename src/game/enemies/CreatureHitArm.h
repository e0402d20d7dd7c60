#pragma once
// The creature's strike volume: a player whose body it touches loses 50 health on that player's
// own peer, at most once a second per arm.
#include "engine/core/Behaviour.h"

namespace hb {

class CreatureHitArm : public Behaviour {
  HB_COMPONENT(CreatureHitArm)
 public:
  static constexpr int kDamage = 50;
  static constexpr float kReArmSeconds = 1.0f;

  bool hitted() const { return hitted_; }

  void OnTriggerEnter(Collider& other) override;

 private:
  bool hitted_ = false;
};

}  // namespace hb
