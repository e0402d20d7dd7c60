#pragma once
// A small test scene with its own spawner, for trying the player out of the level.
#include "engine/core/World.h"

namespace hb::content {

inline constexpr int kTestSceneIndex = 3;
inline constexpr const char* kTestSceneName = "TestScene";

void BuildTestScene(World& w);

}  // namespace hb::content
