#pragma once
// The player's doll body walks with a stiff waddle: it rocks from foot to foot and swings its arms
// while its animator's "vertical" or "horizontal" moves, faster with "run", and stands still
// otherwise. Every peer runs it; remote copies get the parameters through animation replication.
#include "engine/core/Behaviour.h"

namespace hb::content {

class DollWaddle : public Behaviour {
  HB_COMPONENT(DollWaddle)
 public:
  Ref<GameObject> body, leftArm, rightArm;

  void LateUpdate() override;

 private:
  float phase_ = 0;
};

}  // namespace hb::content
