/*
 * Picks the one component on which an operation runs for the local player. The first target's type
 * decides for the whole list: lobby rows are matched through the network's player records, other
 * components by ownership of a network view above them.
 */
#include "game/lobby/OperationTarget.h"

#include "engine/core/GameObject.h"
#include "game/lobby/PlayerUIControl.h"
#include "net/Network.h"
#include "net/NetworkView.h"

namespace hb {

Component* LocalOperationTarget(net::Network* network, const std::vector<Component*>& targets, const std::string& row) {
  if (targets.empty()) return nullptr;
  bool rows = dynamic_cast<PlayerUIControl*>(targets.front()) != nullptr;
  if (!rows) {
    // On a player object the operation belongs to the local player's copy.
    for (Component* c : targets)
      if (auto* v = c->gameObject().GetComponentInParent<net::NetworkView>(); v && !v->isSceneView() && v->isMine())
        return c;
    return targets.front();
  }
  if (!network) return nullptr;
  for (Component* c : targets) {
    // The cast is unchecked, so every target must be a row once the first one is.
    const net::NetPlayer* p = network->FindPlayer(static_cast<PlayerUIControl*>(c)->actorNumber);
    if (p && (row.empty() ? p->actorNumber == network->localActor() : p->nickname == row)) return c;
  }
  return nullptr;
}

}  // namespace hb
