#pragma once
// The enemies as the school level places them: the player list every enemy reads, and Granny at
// her start with her patrol points, the lights of her release and the door that releases her.
#include <vector>

#include "content/characters/GrannyFigure.h"

namespace hb {
class Door;
}

namespace hb::content {

inline constexpr uint32_t kGrannyManagerViewId = 40;
inline constexpr uint32_t kEvilDollManagerViewId = 41;

/// The room door (no safe or cabinet) nearest to `at`, or null.
Door* NearestDoor(const std::vector<Door*>& doors, Vec3 at);

/// The player list object ("EvilDoll") with its manager; the list fills as players arrive.
PlayerList* PlacePlayerList(World& w);

/// Granny where the level marks her start (its position and facing), walking between the
/// children of `patrol`. The first opening of the door nearest to her start lets her loose.
GrannyObjects PlaceGranny(World& w, PlayerList* players, const GameObject& start, const GameObject& patrol,
                          const std::vector<Door*>& doors);

}  // namespace hb::content
