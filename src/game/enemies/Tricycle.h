#pragma once
// The tricycle: it rides by itself between its points and cannot be harmed. When it sees a player
// it sounds its horn and, on the room host, calls the evil doll to where it stands; after a horn
// it sees nobody for a minute. It sends its own calls on its own network view.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Random.h"
#include "game/enemies/RatWalk.h"
#include "game/enemies/SightTest.h"
#include "net/NetworkCalls.h"

namespace hb {

class AudioSource;
class NavMeshAgent;
class PlayerList;
class RotateBicycleWheel;

enum class TricyleEnum { Idle = 0, Waiting = 1 };

class Tricycle : public Behaviour {
  HB_COMPONENT(Tricycle)
 public:
  static constexpr float kFirstMoveDelay = 4.0f;
  static constexpr float kHornCoolDown = 60.0f;

  RatWalk walk;
  Ref<NavMeshAgent> myAgent;
  bool dead = false;
  /// The evil doll's player list.
  Ref<PlayerList> evilDoll;
  SightTest sight;
  Ref<GameObject> evilDollRay;
  Ref<AudioSource> mySource;
  /// The looping sound of riding.
  Ref<AudioSource> bicycleloop;
  AudioClip horn{"tricycleBellHorn", 0.8f};
  Ref<RotateBicycleWheel> frontWheel, backWheel;
  /// The tricycle's own draws, apart from the world's stream.
  Random random{0x7C1CE5EEDull};

  TricyleEnum ratEnum() const { return walk.travelling ? TricyleEnum::Idle : TricyleEnum::Waiting; }
  bool hitDelayed() const { return hitDelayed_; }
  float hitTimer() const { return hitTimer_; }

  /// Game start: the room host sends the first point 4 s later.
  void TricyleStartNow();
  void RatStart();
  void TricycleStartRPC(int _randCount);
  void StartWalkingRat(int _randCount);
  void NewRandomRatPoints();
  void CheckAmISeePlayer();
  void CallDollHere();
  /// It cannot be harmed.
  void Dead() {}

  void Update() override;
  static void Declare(net::NetworkCalls& calls);

 private:
  void Ride(bool on);
  bool hitDelayed_ = false;
  float hitTimer_ = 0;
};

}  // namespace hb
