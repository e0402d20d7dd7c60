#pragma once
// The player property keys the game replicates for every player of a room.

namespace hb::player_keys {

/// bool: the player has pressed ready (the room host's own row writes true).
inline constexpr const char* kIsPlayerReady = "isPlayerReady";
/// int: the chosen character model, boys 1 to 62, girls 63 to 124.
inline constexpr const char* kPlayerSelectionModel = "playerselectionmodel";

}  // namespace hb::player_keys
