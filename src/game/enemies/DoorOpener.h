#pragma once
// Enemies open the closed, unlocked door in front of their eye by setting its "open" directly (the
// door's own once-only events do not run), then wait a second before they may open another. An
// enemy that closes doors behind itself shuts each one it opened a while after re-arming.
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"

namespace hb {

class Transform;

struct DoorOpener {
  /// Armed: the next door in front of the eye may be opened.
  bool youcanopendoor = true;
  /// Seconds after re-arming at which the opened door is shut again; 0 leaves it open.
  float closeAfter = 0;

  /// Casts `rayLength` along the eye's forward direction; schedules the re-arm on `enemy`.
  void Run(Behaviour& enemy, const Transform& eye, float rayLength);
  void YouCanOpenDoorNow() { youcanopendoor = true; }

 private:
  Routine ReArmThenClose(Ref<Animator> door);
};

}  // namespace hb
