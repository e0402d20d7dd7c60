#pragma once
// Enemies open the closed, unlocked door in front of their eye by setting its "open" directly (the
// door's own once-only events do not run), then wait a second before they may open another.
#include "engine/core/Behaviour.h"

namespace hb {

class Transform;

struct DoorOpener {
  /// Armed: the next door in front of the eye may be opened.
  bool youcanopendoor = true;

  /// Casts `rayLength` along the eye's forward direction; schedules the re-arm on `enemy`.
  void Run(Behaviour& enemy, const Transform& eye, float rayLength);
  void YouCanOpenDoorNow() { youcanopendoor = true; }
};

}  // namespace hb
