#pragma once
// The garage laptop's terminal: a desktop with its windows (database, school file, dll) drawn
// over the seated view and operated by pointer. Every control calls the laptop's operations.
#include "content/build/UiBuilder.h"

namespace hb {
class LaptopManager;
}

namespace hb::content {

/// Builds the terminal's screen canvas under the laptop camera and wires the laptop's windows
/// and start button.
void BuildLaptopTerminal(UiBuilder& ui, GameObject& laptopCamera, LaptopManager& laptop);
/// Lit patches on the 3D screen that show the other players which windows are open.
void MirrorOnScreen(World& w, GameObject& screen, LaptopManager& laptop);

}  // namespace hb::content
