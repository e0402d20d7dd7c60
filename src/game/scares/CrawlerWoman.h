#pragma once
// The crawling woman: placed out of sight and inactive until her scare shows her. She drops as a
// limp body, crashes down, cries out, then crawls slowly to a fixed point and collapses there for
// good. The room host opens one door once when she is near her point. She never hurts or notices
// players.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "net/NetworkCalls.h"

namespace hb {

class Animator;
class AudioSource;
class Door;
class NavMeshAgent;
class Rigidbody;

class CrawlerWoman : public Behaviour {
  HB_COMPONENT(CrawlerWoman)
 public:
  static constexpr float kDoorDistance = 11;
  static constexpr float kCrawlSpeed = 0.5f;
  static constexpr float kArrival = 1;

  /// The limbs of her limp body.
  std::vector<Ref<Rigidbody>> rb;
  Ref<Animator> anim;
  Ref<NavMeshAgent> myAgent;
  Ref<GameObject> targetPos;
  Ref<Rigidbody> myRb;
  Ref<Door> door;
  Ref<AudioSource> _source;
  Ref<AudioSource> _cryingSource;
  AudioClip crashClip{"crawlerCrashFall", 0.6f};
  AudioClip femaleDown{"femaleDownScream", 1.6f};
  Ref<GameObject> hips;
  float _dist = 0;

  bool youcancrawl() const { return youcancrawl_; }
  bool fall() const { return fall_; }
  bool tryOpenDoor() const { return tryOpenDoor_; }

  /// From her scare on every peer, right after her object is shown; only the first call counts.
  void Fall();
  void OpenDoorRPC();
  /// Level set-up: every body on her object and below becomes a limb, held kinematic with swept
  /// collision tests until she falls.
  void GetAllRb();
  /// Developer command: the fall without its scare.
  void Test();

  void Update() override;

  static void Declare(net::NetworkCalls& calls);

 private:
  Routine FallRoutine();
  void SetBodiesKinematic(bool on);
  /// Her root to the hips, upright, with every limb left where it lies.
  void GatherAtHips();
  void CheckDoor();
  void CheckArrival();

  bool youcancrawl_ = false;
  bool fall_ = true;
  bool tryOpenDoor_ = false;
};

}  // namespace hb
