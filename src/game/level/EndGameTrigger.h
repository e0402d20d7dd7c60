#pragma once
// The way out of the school: switched on when the evil doll dies. The first time this peer's own
// player walks into it, the room is sent back to the garage, every peer together.
#include "engine/core/Behaviour.h"

namespace hb {

class EndGameTrigger : public Behaviour {
  HB_COMPONENT(EndGameTrigger)
 public:
  bool used() const { return used_; }
  void OnTriggerEnter(Collider& other) override;

 private:
  bool used_ = false;
};

}  // namespace hb
