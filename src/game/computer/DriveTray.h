#pragma once
// The CD-ROM drive's tray sliding out and in with its animation bool "open".
#include "engine/core/Behaviour.h"
#include "engine/math/Vec.h"

namespace hb {

class Animator;

class DriveTray : public Behaviour {
  HB_COMPONENT(DriveTray)
 public:
  Ref<Animator> tray;
  /// How far the open tray stands out, along the tray's local forward (+z).
  float travel = 0.12f;
  float speed = 0.4f;

  void Start() override;
  void Update() override;

 private:
  Vec3 closed_;
};

}  // namespace hb
