/*
 * Holds the walking state its owner steps once a frame. StartWalkingRat sets the destination and
 * speed, Step pushes the speed to the agent and reports arrival once, and Draw picks the index for
 * the next start.
 */
#include "game/enemies/RatWalk.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/enemies/Patrol.h"

namespace hb {

void RatWalk::StartWalkingRat(Behaviour& owner, NavMeshAgent* agent, int index) {
  if (index < 0 || index >= static_cast<int>(ratRandomWalkingPoints.size())) return;
  randCount = index;
  if (GameObject* p = ratRandomWalkingPoints[index].get(); p && agent) agent->SetDestination(p->transform().position());
  speed = walkSpeed;
  // The speed rises at once but travelling follows a second later, and until then Step makes no
  // arrival test.
  owner.Invoke("setidle", kSetIdleDelay, [this] { travelling = true; });
}

bool RatWalk::Step(NavMeshAgent* agent) {
  if (!agent) return false;
  agent->SetSpeed(speed);
  agent->SetStopped(speed == stopSpeed);
  if (!travelling || speed == stopSpeed || !HasArrived(*agent, kArrival, false)) return false;
  speed = stopSpeed;
  travelling = false;
  return true;
}

int RatWalk::Draw(Random& random, bool other) const {
  return DrawPatrolPoint(random, static_cast<int>(ratRandomWalkingPoints.size()), randCount, other);
}

}  // namespace hb
