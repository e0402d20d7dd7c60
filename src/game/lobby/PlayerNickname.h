#pragma once
// The player's name: kept in the settings store and carried by the network to the room. The
// name prompt of the main menu and the Settings panel both change it through here.
#include <string>

namespace hb {

class World;

inline constexpr const char* kNicknameKey = "playernickname";
/// The most characters a name field takes.
inline constexpr int kNicknameCharacterLimit = 16;

/// Stores `nickname` and gives it to the world's network (which tells the room, if in one).
void SetPlayerNickname(World& world, const std::string& nickname);

}  // namespace hb
