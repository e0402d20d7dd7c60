#include "game/enemies/RatManager.h"

#include "engine/core/GameObject.h"
#include "game/enemies/Rat.h"
#include "net/NetworkView.h"

namespace hb {

void RatManager::Declare(net::NetworkCalls& calls) {
  using enum net::RpcTarget;
  using enum net::ViewKind;
  calls.Operation("KillRat", &RatManager::KillRat);
  calls.Operation("RatStartNow", &RatManager::RatStartNow);
  calls.Rpc("StartWalkingRatRPC", &RatManager::StartWalkingRatRPC, All, Scene);
  // Any player may shoot a rat while another hits the doll: the count of live rats that softens
  // the hit must be the same on every peer, so both run in the relay's order.
  calls.Rpc("KillRatRPC", &RatManager::KillRatRPC, AllViaServer, Scene);
}

void RatManager::StartWalkingRat(int _randCount, int ratID) {
  net::Rpc(*this, &RatManager::StartWalkingRatRPC, _randCount, ratID);
}

void RatManager::StartWalkingRatRPC(int _randCount, int ratID) {
  for (const Ref<Rat>& r : rats)
    if (Rat* rat = r.get(); rat && rat->ratNumber == ratID) rat->StartWalkingRat(_randCount);
}

void RatManager::KillRat(int _ratID) { net::Rpc(*this, &RatManager::KillRatRPC, _ratID); }

void RatManager::KillRatRPC(int _ratID) {
  for (const Ref<Rat>& r : rats)
    if (Rat* rat = r.get(); rat && rat->ratNumber == _ratID) {
      rat->Dead();
      return;
    }
}

void RatManager::RatStartNow() {
  for (const Ref<Rat>& r : rats)
    if (Rat* rat = r.get()) rat->RatStartNow();
}

}  // namespace hb
