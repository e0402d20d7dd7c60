#pragma once
// The main menu, scene index 0: a dark classroom corner with the character platform in a cone of
// light, and the menu's interface in front of it.
#include "engine/core/World.h"

namespace hb::content {

inline constexpr int kMenuSceneIndex = 0;
inline constexpr const char* kMenuSceneName = "MainMenu";
/// The menu's scene network view.
inline constexpr uint32_t kMenuViewId = 1;

/// Registers the menu scene (index 0) and the lobby row template with the world.
void RegisterMenuScene(World& w);
/// Builds the menu into the world (what loading scene 0 does).
void BuildMenuScene(World& w);

}  // namespace hb::content
