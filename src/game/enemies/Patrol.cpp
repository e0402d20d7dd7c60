#include "game/enemies/Patrol.h"

#include "engine/nav/NavMeshAgent.h"
#include "net/Network.h"

namespace hb {

bool RoomHostDecides(World& w) {
  net::Network* net = net::Network::Of(w);
  return !net || net->IsRoomHost();
}

int DrawPatrolPoint(Random& random, int count, int current, bool other) {
  if (count <= 0) return 0;
  int index = random.Range(0, count);
  // One point cannot differ from itself; redrawing would never end.
  while (other && count > 1 && index == current) index = random.Range(0, count);
  return index;
}

bool HasArrived(const NavMeshAgent& agent, float threshold, bool pathDone) {
  if (pathDone && agent.pathPending()) return false;
  return agent.remainingDistance() <= threshold;
}

}  // namespace hb
