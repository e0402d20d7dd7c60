#pragma once
// What a bot does with its peer's own player, and only through the player's inputs: turn the view
// with the look axes, walk a navigation-mesh path with the movement axes, and press buttons. It
// also reads what a player could see: where things are, what the interaction ray shows, which
// locks and doors still bar a way.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/player/PlayerSetup.h"
#include "engine/nav/NavMeshPath.h"

namespace hb {
class Door;
class PlayerRay;
}  // namespace hb

namespace hb::sim {

class BotBody {
 public:
  explicit BotBody(World& w) : world_(w) {}
  World& world() { return world_; }
  /// Where the bot's trace lines go: {"what": ..., "order": ..., "object": ...}.
  std::function<void(nlohmann::ordered_json)> report;
  void Report(nlohmann::ordered_json line) {
    if (report) report(std::move(line));
  }

  /// This peer's own player in the active scene, or null.
  PlayerSetup* Self() const;
  PlayerRay* Ray() const;
  /// This peer's copy of the player with that nickname, or null.
  PlayerSetup* PlayerNamed(const std::string& name) const;
  /// An object by name, or "player:NAME" for this peer's copy of that player.
  GameObject* Find(const std::string& name) const;
  Vec3 Position() const;
  /// The player cannot act now: frozen behind the level's waiting panel, down or in a cutscene.
  bool Held() const;

  /// Turns the view towards a point through the look axes; the remaining yaw (and pitch) error.
  float LookTowards(Vec3 point, bool pitchToo);

  enum class Walk { Going, Arrived, Blocked, Stuck };
  /// One frame of walking towards `goal` until within `within` (horizontally, same storey).
  /// Blocked: a closed lock or door lies on the way (blocker() names it); with `heedBarriers`
  /// false the player walks on up to it.
  Walk WalkTowards(Vec3 goal, float within, bool heedBarriers = true);
  const std::string& blocker() const { return blocker_; }
  /// The name of a closed lock or door on the way from here to `goal`, or "".
  std::string BlockerTowards(Vec3 goal);
  /// The length of the way to `goal`, or a negative number when there is none or it is barred.
  float WayLength(Vec3 goal);
  /// Movement and look inputs back to rest; the walk starts afresh next time.
  void Stop();

  /// The interaction ray shows this object's name and kind.
  bool Shows(GameObject& target) const;
  void Tap(const std::string& button);
  void Hold(const std::string& button);
  void Let(const std::string& button);

 private:
  struct Barrier {
    std::string name;
    Vec3 at;
  };
  std::vector<Barrier> Barriers() const;
  /// The scene's doors, gathered once per scene.
  const std::vector<Ref<Door>>& Doors() const;
  std::string FirstBarrierOn(const std::vector<Vec3>& corners) const;
  /// A closed door that opens for a player, on the way within a few steps, or null.
  GameObject* ClosedDoorAhead(const std::vector<Vec3>& corners) const;
  /// One frame at a closed door: look at it and press "Interact" once the ray shows it.
  void OpenDoorAhead(GameObject& leaf);
  bool Unstick(float dt);

  World& world_;
  // The own player, looked up again only when it is gone or the objects have changed.
  mutable Ref<PlayerSetup> self_;
  mutable size_t lookedAmong_ = 0;
  mutable uint64_t lookedInScene_ = ~0ull;
  mutable std::vector<Ref<Door>> doors_;
  mutable uint64_t doorsOfScene_ = ~0ull;
  NavMeshPath path_;
  Vec3 pathGoal_{};
  float repathIn_ = 0;
  std::string blocker_;
  Ref<GameObject> doorAhead_;
  float doorPressedAgo_ = 1e9f;
  int doorPresses_ = 0;
  // Progress watch: where the player stood when it was last checked, and how often it was stuck.
  Vec3 lastCheck_{};
  float checkIn_ = 0;
  float sidestep_ = 0;
  int stuckCount_ = 0;
};

}  // namespace hb::sim
