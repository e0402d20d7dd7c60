#pragma once

namespace hb {

/// `Idle`: walking to a patrol point; `Waiting`: standing.
enum class CreatureEnum { Idle = 0, Waiting = 1 };

}  // namespace hb
