#pragma once
// The evil doll's networked manager. The doll's own decisions arrive with the doll; what is here
// already serves every enemy: the player list, rebuilt on every peer when a player object appears.
#include "engine/core/Behaviour.h"
#include "engine/core/SingleInstance.h"
#include "net/NetworkCalls.h"

namespace hb {

class PlayerList;

class EvilDollControllerManager : public Behaviour,
                                  public SingleInstance<EvilDollControllerManager, InstanceRule::KeepFirst> {
  HB_COMPONENT(EvilDollControllerManager)
 public:
  /// The doll's player list, the one every enemy reads.
  Ref<PlayerList> playerList;

  /// Called for every player object created on any peer: every peer rebuilds its list.
  void PlayerConnected();
  void PlayerConnectedRPC();

  static void Declare(net::NetworkCalls& calls);
};

}  // namespace hb
