#pragma once
// How a rat and the tricycle wander: each start names one of their points, they travel there at
// walking speed, stop within a metre of it and wait for the room host's next start.
#include <vector>

#include "engine/core/Behaviour.h"

namespace hb {

class NavMeshAgent;
class Random;

struct RatWalk {
  static constexpr float kArrival = 1.0f;
  static constexpr float kSetIdleDelay = 1.0f;
  static constexpr float kNextPointDelay = 3.0f;

  float walkSpeed = 1.0f, stopSpeed = 0;
  /// Commanded speed, copied to the agent every frame.
  float speed = 0;
  std::vector<Ref<GameObject>> ratRandomWalkingPoints;
  int randCount = 0;
  /// Travelling (`Idle`); otherwise standing (`Waiting`).
  bool travelling = false;

  /// Heads for point `index` at walking speed; `owner` becomes travelling 1 s later.
  void StartWalkingRat(Behaviour& owner, NavMeshAgent* agent, int index);
  /// Copies the speed to the agent; true in the frame the walker arrives and stops.
  bool Step(NavMeshAgent* agent);
  /// A point over all of them, or (with `other`) one that differs from the current one.
  int Draw(Random& random, bool other) const;
};

}  // namespace hb
