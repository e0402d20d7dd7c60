#pragma once
// Every peer walks an enemy on its own navigation mesh, and the calls that move it arrive at each
// peer a little apart, so two copies can drift apart or take different ways round an obstacle.
// The room host sends where its enemy is a few times a second; a copy further than a few
// centimetres from where the enemy has got to by the time the call arrives takes that place and
// walks on to its own destination.
#include "engine/math/Vec.h"

namespace hb {

class NavMeshAgent;
class World;

struct CopyCorrection {
  static constexpr float kPeriod = 0.25f;
  static constexpr float kDistance = 0.3f;

  /// On a peer other than the room host: moves the copy driven by `agent` to the host's place.
  static void Apply(World& w, NavMeshAgent& agent, Vec3 at, Vec3 velocity);
};

}  // namespace hb
