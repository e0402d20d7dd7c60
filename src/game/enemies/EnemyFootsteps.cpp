/*
 * Plays footsteps one at a time while the enemy moves. Step closes `footstepOn` and starts the
 * routine, which picks the walk or run pace by the agent's speed, waits, plays a random clip and
 * opens the flag again.
 */
#include "game/enemies/EnemyFootsteps.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"

namespace hb {

void EnemyFootsteps::Step(bool moving) {
  if (!moving || !footstepOn) return;
  footstepOn = false;
  StartRoutine(FootstepsSFX());
}

Routine EnemyFootsteps::FootstepsSFX() {
  co_await NextFrame();
  NavMeshAgent* a = agent.get();
  const bool dead = isDead && isDead();
  const float speed = a ? a->speed() : 0;
  if (!dead && speed == walkSpeed && table.walk) {
    co_await PlayAfter(*table.walk);
    // The speed is read afresh, because it may have changed during the walk step's delay.
    if (table.runStepAfterWalk && table.run && agent.get() && agent->speed() == runSpeed)
      co_await PlayAfter(*table.run);
  } else if (!dead && speed == runSpeed && table.run) {
    co_await PlayAfter(*table.run);
  }
  footstepOn = true;
}

Routine EnemyFootsteps::PlayAfter(FootstepPace pace) {
  co_await Wait(pace.delay);
  AudioSource* source = mySource.get();
  if (!source || walkClips.empty()) co_return;
  Random& r = random ? *random : world().random();
  source->PlayOneShot(walkClips[r.Range(0, static_cast<int>(walkClips.size()))], pace.volume);
}

}  // namespace hb
