#pragma once
// The school's one-shot scares: each scare's component on its own scene view, the objects it
// moves, lights and sounds, and the trigger volumes of the plan bound to their entry methods.
#include <cstdint>
#include <vector>

#include "engine/core/World.h"

namespace hb {
class Door;
}

namespace hb::content::school {

inline constexpr uint32_t kCleanerJumpscareViewId = 240;
inline constexpr uint32_t kToiletJumpscareViewId = 241;
inline constexpr uint32_t kElevatorJumpscareViewId = 242;
inline constexpr uint32_t kCreatureJumpscareViewId = 243;
inline constexpr uint32_t kCrawlerWomanViewId = 244;

/// Builds the scares into the level built from the plan; `doors` is the level's door list.
void PlaceScares(World& w, const std::vector<Door*>& doors);

}  // namespace hb::content::school
