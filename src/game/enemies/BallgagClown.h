#pragma once
// The gagged clown. It hurts nobody: it runs after a player it sees, picks the player up, carries
// them to the cage and drops them there, then vanishes. Every peer runs it on its own copy of the
// level; its decisions travel through BallgagClownManager: the room host picks where it runs, the
// peer that sees a player names the one it chases, and every peer whose copy reaches the target
// announces the pick-up.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "game/enemies/BallgagClownEnums.h"
#include "game/enemies/DoorOpener.h"
#include "game/enemies/SightTest.h"

namespace hb {

class Animator;
class AudioSource;
class Collider;
class EnemyFootsteps;
class NavMeshAgent;
class PlayerList;
class PlayerRay;

class BallgagClown : public Behaviour {
  HB_COMPONENT(BallgagClown)
 public:
  static constexpr float kDoorRay = 2.0f;
  static constexpr float kArrival = 0.5f;
  static constexpr float kPickUpDistance = 1.0f;
  static constexpr float kDropDistance = 1.0f;
  static constexpr float kIdleAfterDrop = 0.25f;
  static constexpr float kVanishAfterIdle = 7.0f;

  /// Patrol points, also the spawn points; point 0 is where it heads after a drop.
  std::vector<Ref<GameObject>> creatureRandomPos;
  int _randCount = 0;
  Ref<NavMeshAgent> myAgent;
  BallgagClownEnums myEnum = BallgagClownEnums::Idle;
  /// Its only speed: running, and the crawling run while it carries.
  float runSpeed = 3.4f;
  /// Bools "run" and "crawlrun".
  Ref<Animator> anim;
  Ref<GameObject> head;
  DoorOpener doorOpener;
  Ref<AudioSource> mySource;
  /// The loop heard while it carries someone.
  Ref<AudioSource> runLoop;
  AudioClip followPlayerSfx{"clownFollowScream", 1.2f};
  AudioClip laughSfx{"clownLaugh", 1.6f};
  Ref<EnemyFootsteps> footsteps;
  bool die = false;
  Ref<Collider> normalCapsule, dieCapsule;
  Ref<PlayerList> evilDoll;
  SightTest sight;
  /// A chase or carry is under way: no sight test.
  bool hitDelayed = false;
  float hitTimer = 0;
  float followTimer = 0;
  std::string followedPlayerName;
  /// Drop point inside the cage, and where a vanished clown is parked.
  Ref<GameObject> carriedArea, roofTeleportPos;
  /// Template of the puff it appears and vanishes in, created at `ballgagParticleSpawnPos`.
  std::string ballgagParticle = "ballgagParticle";
  Ref<GameObject> ballgagParticleSpawnPos;

  GameObject* targetPlayer() const { return targetPlayer_.get(); }
  bool carriying() const { return carriying_; }

  /// Room host: draws a point over all of them and sends it.
  void Started();
  void Spawn(int _spawnPos);
  void NewRandomPos(int _rand);
  void CheckAmISeePlayer();
  void FollowPlayer(std::string playerName);
  void Follow(std::string _playerName);
  void Carried();
  void setidle();
  /// Room host: the vanish that follows a drop.
  void dieaftercarry();
  /// A weapon hit (or the vanish after a drop): announced to every peer.
  void Die();
  void DieCorrect();

  void Start() override;
  void Update() override;

 private:
  void Animate();
  void Travel();
  void Chase();
  void Carry();
  void DropAtCage();
  void OpenDoorsAndStep();
  void PlayParticle();
  /// The carried player's owning peer releases it; every other copy lets go of it at once.
  void ReleaseCarried(PlayerRay& ray);
  bool IsRoomHost() const;
  PlayerRay* TargetRay() const;

  Ref<GameObject> targetPlayer_;
  bool carriying_ = false;
};

}  // namespace hb
