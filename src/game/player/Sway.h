#pragma once
// The first-person hands lag behind when the view is dragged: they drift against the pointer's
// movement and settle back at their rest position.
#include "engine/core/Behaviour.h"

namespace hb {

class Sway : public Behaviour {
  HB_COMPONENT(Sway)
 public:
  struct Settings {
    float amount = 0.055f;
    float maxAmount = 0.09f;
  };
  Settings settings;
  /// Rate at which the hands follow their target position.
  static constexpr float smooth = 3;

  Vec3 restPosition() const { return def; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  Vec3 def;
};

}  // namespace hb
