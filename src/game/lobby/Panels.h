#pragma once
// Showing and hiding the menu's panels by playing the named states of their animation
// controllers: "Panel In"/"Panel Out" for panels, "Modal Window In"/"Modal Window Out" for
// modal windows. A panel without a controller is switched on and off instead.
#include "engine/core/GameObject.h"

namespace hb::panels {

void ShowPanel(GameObject* panel);
void HidePanel(GameObject* panel);
void ShowModal(GameObject* modal);
void HideModal(GameObject* modal);
/// Whether the panel's last played state is an "In" state (or, without a controller, it is active).
bool IsShown(const GameObject* panel);

}  // namespace hb::panels
