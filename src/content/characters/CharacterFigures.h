#pragma once
// The 124 selectable character figures, built from primitives: boys 1 to 62 (short hair styles,
// trousers, broader shoulders), girls 63 to 124 (long hair styles, skirts, slighter and shorter).
// No two figures look alike (CharacterLooks).
//
// A figure stands with its feet at its root's origin and faces +Z (its right hand is on +X). Its
// root is named "Character_Boy_NN" or "Character_Girl_NN" (NN the index within its sex) and carries:
//  - SelectedCharacterNumber with the figure's number;
//  - CharacterCustomize, already filled: `myAllChild` lists every visible part (the root excluded),
//    `rightHand` is the part "RightHand" (tagged "righthand") at the right hand, where held items go;
//  - an Animator without states, the figure's animation controller (third-person animation).
// One part, "TacticalFlashlight" (an empty facing +Z on the chest, with the lamp's meshes as
// children named "TacticalFlashlight..."), is where a flashlight beam attaches.
#include "engine/core/World.h"

namespace hb::content {

/// Builds figure `number` (1 to 124) under `parent` (null: a root object) at the parent's origin.
/// Returns null, and logs, for any other number.
GameObject* BuildCharacterFigure(World& w, int number, Transform* parent);

/// The root name of figure `number`: "Character_Boy_05", "Character_Girl_05" (number 67).
std::string CharacterFigureName(int number);

}  // namespace hb::content
