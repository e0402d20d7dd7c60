/*
 * Stateless helpers that settle which peer chooses for the enemies, draw patrol points, and work
 * out arrival and facing.
 */
#include "game/enemies/Patrol.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/interaction/PlayerRay.h"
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
  // The distance counts only once the path is planned.
  if (pathDone && agent.pathPending()) return false;
  return agent.remainingDistance() <= threshold;
}

// Unlike RoomHostDecides, this also holds when a network exists but no room has been joined.
bool DecidesHere(World& w) {
  net::Network* net = net::Network::Of(w);
  return !net || !net->InRoom() || net->IsRoomHost();
}

}  // namespace hb

namespace hb {

Vec3 FacingOf(const PlayerRay& ray) {
  const GameObject* pivot = ray.myCamPivot.get();
  Vec3 f = pivot ? pivot->transform().forward() : ray.transform().forward();
  f.y = 0;
  // Looking straight up or down leaves almost no level part to normalise, so a fixed direction
  // stands in.
  return f.Magnitude() > 1e-4f ? f.Normalized() : Vec3{0, 0, 1};
}

}  // namespace hb
