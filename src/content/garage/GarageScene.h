#pragma once
// The garage hub, scene index 1, "Garage".
#include "engine/core/World.h"

namespace hb::content {

inline constexpr int kGarageSceneIndex = 1;
inline constexpr const char* kGarageSceneName = "Garage";
/// Scene view ids of the garage's networked objects.
inline constexpr uint32_t kGarageManagerViewId = 10;
inline constexpr uint32_t kLaptopViewId = 11;

void BuildGarageScene(World& w);

}  // namespace hb::content
