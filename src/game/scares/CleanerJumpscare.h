#pragma once
// Six one-shot scares on one scene view: the cleaner's mop that falls while her sound plays (in
// the lab, the basketball hall and a classroom), the crawling woman's drop, and the corpse and
// the dead man who appear. Each entry sends its RPC only while its scare is ready; every peer
// runs a scare the first time its RPC arrives and ignores any later copy, so two players who walk
// in before the first call lands still see it once.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "net/NetworkCalls.h"

namespace hb {

class AudioSource;
class CrawlerWoman;
class Rigidbody;

class CleanerJumpscare : public Behaviour {
  HB_COMPONENT(CleanerJumpscare)
 public:
  // Lab.
  Ref<AudioSource> cleanerSource;
  AudioClip effectClip{"cleanerWhisperScare", 2.0f};
  Ref<Rigidbody> mopRb;
  std::vector<Ref<GameObject>> allLabLights;
  // Basketball hall.
  Ref<AudioSource> cleanerSourceBasketball;
  Ref<AudioSource> ventAudioSource;
  Ref<Rigidbody> mopRbBasketball;
  AudioClip effectClipBasketball{"cleanerShriekScare", 1.5f};
  AudioClip crashclipBasketball{"ventCrashDrop", 0.8f};
  // Classroom (the basketball clips again).
  Ref<AudioSource> cleanerSourceClass;
  Ref<Rigidbody> mopRbClass;
  // Shown by their scares.
  Ref<CrawlerWoman> crawlerWoman;
  Ref<GameObject> corpseObj;
  Ref<GameObject> deadmanObj;

  /// Ready flags: lab, basketball, classroom, woman, corpse, dead man.
  bool jumpscare1 = true, jumpscare2 = true, jumpscare3 = true, jumpscare4 = true, jumpscare5 = true,
       jumpscare6 = true;

  void Trigged();
  void TriggedBasketball();
  void TriggedClass();
  void TriggedWoman();
  void TriggedCorpse();
  void TriggedDeadMan();
  void TriggedRPC();
  void TriggedRPCBasketball();
  void TriggedRPCClass();
  void TriggedWomanRPC();
  void TriggedCorpseRPC();
  void TriggedDeadManRPC();

  static void Declare(net::NetworkCalls& calls);

 private:
  Routine Lab();
  Routine Basketball();
  Routine Classroom();
};

}  // namespace hb
