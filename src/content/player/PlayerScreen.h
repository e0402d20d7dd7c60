#pragma once
// The local player's own screen: crosshair, the pointed object's name, the key prompt, the
// warning line, the note close button, the drop and help hints, the pause menu and its Settings
// panel. The player's interaction component is wired to every piece.
#include "engine/core/World.h"

namespace hb {
class PlayerRay;
}

namespace hb::content {

/// Builds the screen under the player's root and returns its canvas object.
GameObject* BuildPlayerScreen(World& w, Transform& root, PlayerRay& ray);

}  // namespace hb::content
