#include "game/enemies/CopyCorrection.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "net/Network.h"

namespace hb {

void CopyCorrection::Apply(World& w, NavMeshAgent& agent, Vec3 at, Vec3 velocity) {
  net::Network* net = net::Network::Of(w);
  if (!net || net->IsRoomHost()) return;
  // The call is about one round trip old by the time it runs here.
  at += velocity * (static_cast<float>(net->GetPing()) / 1000.0f);
  if (Distance(agent.transform().position(), at) <= kDistance) return;
  const bool moving = agent.hasPath() || agent.pathPending();
  const Vec3 destination = agent.destination();
  agent.Warp(at);
  if (moving) agent.SetDestination(destination);
}

}  // namespace hb
