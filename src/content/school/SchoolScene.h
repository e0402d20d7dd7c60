#pragma once
// The school level "SchoolSun". Until the level is built it is a lit floor with the level's
// spawner and its spawn points.
#include "engine/core/World.h"

namespace hb::content {

inline constexpr int kSchoolSceneIndex = 2;
inline constexpr const char* kSchoolSceneName = "SchoolSun";

void BuildSchoolScene(World& w);

}  // namespace hb::content
