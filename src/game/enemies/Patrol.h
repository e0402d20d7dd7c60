#pragma once
// Patrol choices and arrival, shared by the enemies that wander between points.
#include "engine/math/Random.h"
#include "engine/math/Vec.h"

namespace hb {

class NavMeshAgent;
class PlayerRay;
class World;

/// This peer makes the room host's choices (also when it plays offline, without a network).
bool RoomHostDecides(World& w);

/// An index into `count` patrol points; with `other` set, redrawn until it differs from
/// `current`. With a single point that point is the only answer.
int DrawPatrolPoint(Random& random, int count, int current, bool other);

/// The level direction a player looks along (its camera pivot's, else its body's).
Vec3 FacingOf(const PlayerRay& ray);

/// The agent is within `threshold` of its destination (and, with `pathDone`, its path is planned).
bool HasArrived(const NavMeshAgent& agent, float threshold, bool pathDone);

/// This peer makes the enemies' shared choices: it is the room host, or plays without a room.
bool DecidesHere(World& w);

}  // namespace hb
