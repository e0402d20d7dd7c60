#pragma once
// Relays the clown's decisions to every peer through its scene view, keeps the cage puzzle's
// escape value, opens the cage, and brings a vanished clown back when the school bell let it out.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/SingleInstance.h"
#include "net/NetworkCalls.h"

namespace hb {

class BallgagClown;
class Door;

class BallgagClownManager : public Behaviour, public SingleInstance<BallgagClownManager, InstanceRule::KeepFirst> {
  HB_COMPONENT(BallgagClownManager)
 public:
  static constexpr float kPatrolPause = 2.0f;
  static constexpr float kRespawnSeconds = 90.0f;
  static constexpr float kEscapeValueAfterDrop = 2.0f;

  Ref<BallgagClown> clown;
  /// The dormant figure, hidden at release.
  Ref<GameObject> oldClown;
  /// Escape progress of the cage puzzle, 0 to 100.
  float openDoorValue = 0;
  Ref<Door> cageDoor;
  /// Switched off when the cage opens.
  Ref<GameObject> doorCageTriggedCollider;
  /// Respawn timer, seconds (room host).
  float timer = 0;
  /// Released by the school bell: respawns are on.
  bool opened = false;

  bool triggerisOn() const { return triggerisOn_; }

  /// The school bell, on every peer: releases the clown for good.
  void OpenBallgag();
  void NewRandPos(int _randPos);
  void NewRandPosRPC(int _randPos);
  void FollowPlayer(std::string _playerName);
  void FollowPlayerRPC(std::string _playerName);
  void Carried();
  void CarriedRPC();
  void UpdateOpenDoorValue(float _value);
  void UpdateOpenDoorValueRPC(float _value);
  void OpenCageDoor();
  void OpenCageDoorRPC();
  void Die();
  void DieRPC();
  /// Room host: back at a random patrol point.
  void SpawnClown();
  void SpawnClownRPC(int _randSpawnCount);
  /// The scene event that lets it loose; only the first one counts.
  void Trigger();
  void TriggerRPC();

  /// Developer commands for looking at the clown alone in the level: it is let out beside this
  /// peer's player and runs for it; the cage lock's panel opens as if its lock were used.
  void ComeForMe();
  /// The same for the named player, called on every peer at once: each copy of the clown stands
  /// beside that player, and the player's own peer names the chase.
  void ComeFor(std::string playerName);
  void ShowCageLock();

  void Update() override;

  static void Declare(net::NetworkCalls& calls);

 private:
  Routine CreatureRandomPos(int _randPos);
  void Release();
  bool triggerisOn_ = true;
};

}  // namespace hb
