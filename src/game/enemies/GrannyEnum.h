#pragma once

namespace hb {

/// `Idle`: travelling to a patrol point; `Waiting`: standing; `Follow`: chasing.
enum class GrannyEnum { Idle = 0, Waiting = 1, Follow = 2 };

}  // namespace hb
