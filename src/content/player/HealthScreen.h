#pragma once
// The health parts of the player's screen: the blood frame with its heartbeat and the screen
// damage effect, the health bar and number, the rescuer's bar, the downed player's bar and the
// game-over panel.
#include "engine/core/World.h"

namespace hb {
class PlayerRay;
class WakeController;
}  // namespace hb

namespace hb::content {

class UiBuilder;

/// Builds the pieces on `canvas` (drawn under the rest of the screen) and wires them to `ray`
/// and the player's waking timer.
void BuildHealthScreen(UiBuilder& ui, Transform& canvas, PlayerRay& ray, WakeController& wake);

}  // namespace hb::content
