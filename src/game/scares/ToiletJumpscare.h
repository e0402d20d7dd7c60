#pragma once
// The toilet door that bursts open and throws the furniture stacked behind it at whoever stands
// in front: the door swings open, the four held bodies are let go and pushed out together, and a
// moment later they are caught again where they came to rest.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "net/NetworkCalls.h"

namespace hb {

class Animator;
class AudioSource;
class Rigidbody;

class ToiletJumpscare : public Behaviour {
  HB_COMPONENT(ToiletJumpscare)
 public:
  /// The toilet door's animation: its bool "open" is the door's state.
  Ref<Animator> doorAnim;
  Ref<Rigidbody> bookselfRB, cardboard, ladder, fireExtinguisher;
  /// The push on each body, for one physics step, towards the bookshelf's left.
  float speed = 400;
  Ref<AudioSource> audioSource;
  AudioClip doorOpenClip{"toiletDoorBurstSlam", 0.7f};
  AudioClip tensionClip{"tensionJumpscare", 2.5f};
  bool jumpscareisready = true;

  void JumpscareTrigged();
  void JumpscareTriggedRPC();

  static void Declare(net::NetworkCalls& calls);

 private:
  Routine Burst();
};

}  // namespace hb
