#pragma once
// The clown and the creature as the school level places them: the clown at its dormant spot with
// its patrol points and the cage (its door, the trigger at the door, the drop point, the lock's
// timing dial on the cage-lock panel), let in by the school bell; the creature at its start with
// its patrol points, let loose by the first opening of the door nearest to it.
#include "content/characters/ClownFigure.h"
#include "content/characters/CreatureFigure.h"
#include "content/school/SchoolBuilder.h"
#include "content/school/SchoolHud.h"

namespace hb {
class SchoolGameManager;
}

namespace hb::content {

inline constexpr uint32_t kClownManagerViewId = 50;
inline constexpr uint32_t kCreatureManagerViewId = 51;

/// The dial on the cage-lock panel, wired to the clown's escape value.
void BuildCageDial(World& w, GameObject& panel, BallgagClownManager* manager);

/// Places both; either is skipped when the level has no start or patrol for it.
void PlaceClownAndCreature(World& w, PlayerList* players, const school::SchoolObjects& level,
                           const school::SchoolHud& hud, SchoolGameManager& director);

}  // namespace hb::content
