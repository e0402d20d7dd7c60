#pragma once

namespace hb {

/// `Idle`: travelling to a patrol point; `Follow`: chasing; `Waiting`: standing.
enum class EvillDollEnum { Idle = 0, Follow = 1, Waiting = 2 };

}  // namespace hb
