#pragma once
// The evil doll's networked manager: it turns each of the doll's decisions into one call to every
// peer and, on receipt, runs the doll's handler there. It also serves every enemy the player list,
// rebuilt on every peer when a player object appears.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/SingleInstance.h"
#include "net/NetworkCalls.h"

namespace hb {

class EvilDoll;
class PlayerList;

class EvilDollControllerManager : public Behaviour,
                                  public SingleInstance<EvilDollControllerManager, InstanceRule::KeepFirst> {
  HB_COMPONENT(EvilDollControllerManager)
 public:
  /// The doll's player list, the one every enemy reads.
  Ref<PlayerList> playerList;
  Ref<EvilDoll> evilDoll;

  /// Room host, at game start: the first patrol point, drawn over all of them.
  void EvilDollStarted();
  void EvilDollStartTimeRPC(int _randCount);
  void NewRandPos(int _randCount, int movementCount, int _walkValue, int _runValue);
  void NewRandPosRPC(int _randCount, int movementCount, int _walkValue, int _runValue);
  void FollowPlayer(std::string _playerName);
  void FollowPlayerRPC(std::string _playerName);
  void FollowPlayer2(std::string _playerName, int _movementCount, int _walkValue, int _runValue);
  void FollowPlayerRPC2(std::string _playerName, int _movementCount, int _walkValue, int _runValue);
  void AttackEvillDoll(int attactype, std::string _playerName);
  void EvillDollAttackRPC(int _attacktype, std::string _playerName);
  /// A weapon hit; this peer draws the damage, 7 to 13.
  void EvilDollDead();
  void EvilDollDeadRPC(int _damage);
  void EvilDollScream();
  void EvilDollScreamRPC();
  void EvilDollAgony();
  void EvillDollAgonyRPC();
  void EvilDollHitted();
  void EvilDollHittedRPC();
  void OpenEvilDollCanvas();
  void OpenEvilDollCanvasRPC();
  /// Room host, when the tricycle sees a player.
  void CallDollTricylePosition();
  void CallDollTricylePositionRPC();
  /// Called for every player object created on any peer: every peer rebuilds its list.
  void PlayerConnected();
  void PlayerConnectedRPC();
  /// Room host: where the doll is and how it moves, for the other peers' copies.
  void CorrectPositionRPC(Vec3 at, Vec3 velocity);

  static void Declare(net::NetworkCalls& calls);

 private:
  void SendPosition();
};

}  // namespace hb
