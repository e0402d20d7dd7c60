#pragma once
// A character figure crouches with its animator's "crouch" bool: everything above the hips comes
// down and the legs fold to half their height, eased over a fifth of a second. Every peer runs
// it on every figure, so a remote player's body crouches where the owner's movement crouches.
#include <vector>

#include "engine/core/Behaviour.h"

namespace hb::content {

class FigureCrouch : public Behaviour {
  HB_COMPONENT(FigureCrouch)
 public:
  /// The share of the leg length the body comes down when fully crouched.
  float depth = 0.5f;
  /// The leg length of the figure (hips above its feet).
  float legLength = 0.86f;
  void Start() override;
  void LateUpdate() override;

  /// 0 standing, 1 fully crouched.
  float amount() const { return amount_; }

 private:
  struct Rest {
    Ref<GameObject> part;
    Vec3 position, scale;
    bool leg;
  };
  std::vector<Rest> rest_;
  float amount_ = 0;
};

}  // namespace hb::content
