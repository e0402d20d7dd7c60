#pragma once
// The school's storm and sounds of place: the rain falling over the yard with its sound, the
// outdoor ambience, the doorway volumes that tell them whether the local player is indoors, and
// the ambient sound sources the room host's timer plays through.
#include "engine/core/World.h"

namespace hb {
class SchoolGameManager;
}

namespace hb::content {

/// Builds them around the level's rain sources (children of `rainEffects`) and its inside and
/// outside volumes, and hands the rain to the director.
void BuildSchoolWeather(World& w, SchoolGameManager& director, GameObject* rainEffects, GameObject* lightningFlash);

}  // namespace hb::content
