#pragma once
// The player template "PlayerObj", registered for networked spawning.
#include "engine/core/World.h"

namespace hb::content {

inline constexpr const char* kPlayerTemplate = "PlayerObj";

void RegisterPlayerTemplate(World& w);

}  // namespace hb::content
