#pragma once
// The player's weapons as the template builds them: the held revolver and axe (their motion, the
// muzzle flash, the axe's blade), the sounds of the weapons and supplies, the ammunition count and
// the hit marker on the player's screen, and the pick-ups a dropped weapon becomes.
#include "engine/core/World.h"

namespace hb {
class AudioSource;
class PlayerRay;
class PlayerSetup;
}  // namespace hb

namespace hb::content {

class UiBuilder;

inline constexpr const char* kDroppedRevolverTemplate = "droppedRevolver";
inline constexpr const char* kDroppedAxeTemplate = "droppedAxe";

/// Wires the held items of `setup` (already built) to the ray as its weapons.
void WireHeldWeapons(World& w, PlayerRay& ray, PlayerSetup& setup, AudioSource& voice);
/// The ammunition display and the hit marker, on the player's canvas.
void BuildWeaponHud(UiBuilder& ui, Transform& canvas, PlayerRay& ray);
/// The templates of dropped weapons.
void RegisterWeaponPickups(World& w);

}  // namespace hb::content
