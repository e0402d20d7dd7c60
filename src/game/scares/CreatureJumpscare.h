#pragma once
// A creature figure that is flung at the players: a shriek, then every part of the figure is let
// go and given one push along the component's forward direction. The parts stay loose after. A
// figure kept hidden until then leaps out at that moment.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "net/NetworkCalls.h"

namespace hb {

class AudioSource;
class Rigidbody;

class CreatureJumpscare : public Behaviour {
  HB_COMPONENT(CreatureJumpscare)
 public:
  /// The figure's parts, held kinematic until the push.
  std::vector<Ref<Rigidbody>> allRb;
  /// The push on each part, as an impulse (newton seconds): the same throw at any frame rate.
  float speed = 6;
  Ref<AudioSource> source;
  AudioClip scaryEffectClip{"creatureScareShriek", 1.5f};
  /// The figure, if it hides until its throw: shown as its parts are let go.
  Ref<GameObject> figure;

  bool goForward() const { return goForward_; }

  void Trigger();
  void TriggerRpc();
  /// Level set-up: every body below this object becomes a part, held kinematic.
  void GetAllRb();

  static void Declare(net::NetworkCalls& calls);

 private:
  Routine Throw();
  bool goForward_ = false;
};

}  // namespace hb
