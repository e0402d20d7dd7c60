#pragma once
// An enemy's footsteps: while it moves, one step per period of its current pace. Each enemy gives
// its own table of paces and when a step may start.
#include <functional>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Random.h"

namespace hb {

class AudioSource;
class NavMeshAgent;

struct FootstepPace {
  float delay = 0;
  float volume = 0;
};

struct FootstepTable {
  std::optional<FootstepPace> walk;
  std::optional<FootstepPace> run;
  /// A walking step that ends at run speed is followed by a running step.
  bool runStepAfterWalk = false;
};

class EnemyFootsteps : public Behaviour {
  HB_COMPONENT(EnemyFootsteps)
 public:
  Ref<NavMeshAgent> agent;
  Ref<AudioSource> mySource;
  std::vector<AudioClip> walkClips;
  float walkSpeed = 0, runSpeed = 0;
  FootstepTable table;
  /// The enemy is dead: routines play nothing.
  std::function<bool()> isDead;
  /// An enemy with its own random stream picks its clips from it, so its steps leave the world's
  /// stream to everything else; without one the world's is used.
  std::optional<Random> random;
  /// No footstep routine runs; the next may start.
  bool footstepOn = true;

  /// Starts the next footstep routine when `moving` and none is running (the enemy's own rule).
  void Step(bool moving);

 private:
  Routine FootstepsSFX();
  Routine PlayAfter(FootstepPace pace);
};

}  // namespace hb
