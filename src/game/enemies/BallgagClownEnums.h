#pragma once

namespace hb {

/// `Idle`: running to a patrol point; `Waiting`: standing; `Follow`: chasing; `Carried`: carrying a
/// player to the cage.
enum class BallgagClownEnums { Idle = 0, Waiting = 1, Follow = 2, Carried = 3 };

}  // namespace hb
