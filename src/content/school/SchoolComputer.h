#pragma once
// The school computer's working parts: its manager on the monitor, the screens a seated player
// clicks and types into, the lit patches on the monitor that every other player sees change with
// them, the sliding drive tray, and the hidden folder's escaping yes button.
#include "engine/core/World.h"

namespace hb {
class Text;
}

namespace hb::content {

inline constexpr uint32_t kComputerManagerViewId = 60;
inline constexpr uint32_t kYesButtonViewId = 61;

/// Wires the computer the level's placement built (its desk "ComputerDesk") to a manager, and
/// the serial key and lab code texts of the level to it. Does nothing without that desk.
void BuildSchoolComputer(World& w, Text* serialKey1, Text* serialKey2, Text* labCode);

}  // namespace hb::content
