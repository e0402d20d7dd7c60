#pragma once
// The player list every enemy reads: the camera pivot of each player object in the level, rebuilt
// on every peer whenever a player object is created. The order is the scene's creation order, the
// same on every peer, and it decides which of two players seen in one frame becomes the target.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace hb {

class GameObject;
class PlayerRay;
class PlayerSetup;

class PlayerList : public Component {
  HB_COMPONENT(PlayerList)
 public:
  /// Enemies see, and the game-over test counts, only the first six entries.
  static constexpr size_t kSeenPlayers = 6;

  /// One camera pivot per player object; entries of players who left read as null.
  std::vector<Ref<GameObject>> players;

  /// Replaces `players` by the camera pivots of every object tagged "Player".
  void PlayerConnected();
  /// True when none of the first six present entries is standing; an empty list gives true.
  bool AllPlayerDie() const;

  /// The player an entry leads to through its camera pivot, or null when it has gone.
  static PlayerSetup* SetupOf(const Ref<GameObject>& entry);
  static PlayerRay* RayOf(const Ref<GameObject>& entry);
  /// The root of the last listed player with this name, or null (the last match wins).
  GameObject* FindByName(const std::string& playerName) const;
  /// The listed player with this name when it is this peer's own player, or null.
  PlayerSetup* LocalPlayerNamed(const std::string& playerName) const;
};

}  // namespace hb
