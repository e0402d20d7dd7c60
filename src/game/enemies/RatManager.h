#pragma once
// The one networked manager of all the level's rats: their moves and deaths reach every peer
// through it, addressed by the rat's number.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SingleInstance.h"
#include "net/NetworkCalls.h"

namespace hb {

class Rat;

class RatManager : public Behaviour, public SingleInstance<RatManager, InstanceRule::KeepFirst> {
  HB_COMPONENT(RatManager)
 public:
  std::vector<Ref<Rat>> rats;

  void StartWalkingRat(int _randCount, int ratID);
  void StartWalkingRatRPC(int _randCount, int ratID);
  /// A weapon hit on rat `_ratID`.
  void KillRat(int _ratID);
  void KillRatRPC(int _ratID);
  /// Game start for every rat.
  void RatStartNow();

  static void Declare(net::NetworkCalls& calls);
};

}  // namespace hb
