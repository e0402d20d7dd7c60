#pragma once
// A rat: it scurries between its own points, squeaks now and then and dies to one revolver shot
// or axe blow. While it lives its icon shows, and each live rat softens the hits on the mortal
// evil doll. Its moves and its death arrive through RatManager.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Random.h"
#include "game/enemies/RatWalk.h"

namespace hb {

class Animator;
class AudioSource;
class NavMeshAgent;

enum class RatEnum { Idle = 0, Waiting = 1 };

class Rat : public Behaviour {
  HB_COMPONENT(Rat)
 public:
  static constexpr float kFirstMoveDelay = 3.0f;

  int ratNumber = 0;
  /// Plays the named clips "walk", "idle" and "death".
  Ref<Animator> ratAnimation;
  RatWalk walk;
  Ref<NavMeshAgent> myAgent;
  std::vector<AudioClip> ratsfxs;
  Ref<AudioSource> ratSource;
  float ratSfxTimer = 6;
  float timer = 0;
  bool dead = false;
  Ref<GameObject> ratIcon;
  /// The rat's own draws, apart from the world's stream.
  Random random{0x7A75EEDull};

  RatEnum ratEnum() const { return walk.travelling ? RatEnum::Idle : RatEnum::Waiting; }

  /// Game start: the room host sends the first point 3 s later.
  void RatStartNow();
  void RatStart();
  void StartWalkingRat(int _randCount);
  void NewRandomRatPoints();
  void Dead();

  void Update() override;

 private:
  void PlayClip(const char* clip);
  void Squeak();
};

}  // namespace hb
