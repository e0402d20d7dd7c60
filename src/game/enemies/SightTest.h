#pragma once
// The enemies' sight test: which of the first six listed players an eye sees this frame.
#include <functional>
#include <string>

namespace hb {

class PlayerList;
class PlayerSetup;
class Transform;

struct SightTest {
  /// Half-angle of the view cone, degrees.
  float playerLookFov = 70;
  float playerSeeDistance = 15;
  /// An enemy's own extra condition on a player (null: none).
  std::function<bool(const PlayerSetup&)> alsoRequires;

  /// Calls `seen` with the name of every player that passes, in list order, so the last one seen
  /// becomes the target. A player passes when the first collider on the line from the eye to the
  /// player's camera pivot belongs to a player (a player behind another one counts, at the nearer
  /// one's distance), within the cone and the range, and the player is not down.
  void CheckAmISeePlayer(const PlayerList& list, const Transform& eye,
                         const std::function<void(const std::string&)>& seen) const;
};

}  // namespace hb
