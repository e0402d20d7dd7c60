#pragma once
// A body that a scare shows: the first time its object becomes active it screams, crashes down a
// second later and is thrown forward once.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace hb {

class AudioSource;
class Rigidbody;

class Corpse : public Behaviour {
  HB_COMPONENT(Corpse)
 public:
  static constexpr float kForceScale = 10;

  Ref<Rigidbody> rb;
  /// The throw: a force of speed x kForceScale along the object's forward direction, for one
  /// physics step.
  float speed = 10;
  Ref<AudioSource> _source;
  AudioClip _scarClip{"corpseScream", 1.4f};
  AudioClip _crashClip{"corpseBodyThud", 0.6f};

  bool thrown() const { return thrown_; }

  void Start() override;

 private:
  Routine Sounds();
  bool thrown_ = false;
};

}  // namespace hb
