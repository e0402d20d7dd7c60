#pragma once
// Lets a posed body go limp: a random 1 to 4 s after it is set up, the animation controller on
// its object is switched off for good and the limbs below it are released to physics. The delay
// is drawn from the object's name, so every peer's copy of the body waits the same time without
// taking a number from the world's shared random source.
#include "engine/core/Behaviour.h"

namespace hb {

class RagDoll : public Behaviour {
  HB_COMPONENT(RagDoll)
 public:
  static constexpr float kMinTime = 1;
  static constexpr float kMaxTime = 4;

  float time() const { return time_; }
  float counter() const { return counter_; }
  bool limp() const { return limp_; }

  void Start() override;
  void Update() override;

 private:
  void GoLimp();
  float time_ = 0;
  float counter_ = 0;
  bool limp_ = false;
};

}  // namespace hb
