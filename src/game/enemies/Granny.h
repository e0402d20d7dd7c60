#pragma once
// The old woman who haunts the school. Every peer runs her on its own copy of the level; her
// decisions travel through GrannyManager: the room host picks where she goes, the peer that sees a
// player names the one she chases, and the victim's peer announces her strike.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "game/enemies/DoorOpener.h"
#include "game/enemies/GrannyEnum.h"
#include "game/enemies/SightTest.h"
#include "net/NetworkCalls.h"

namespace hb {

class Animator;
class AudioSource;
class Collider;
class EnemyFootsteps;
class NavMeshAgent;
class PlayerList;
class PlayerRay;

class Granny : public Behaviour {
  HB_COMPONENT(Granny)
 public:
  static constexpr float kDoorRay = 1.5f;
  static constexpr float kArrival = 0.5f;
  static constexpr float kStrikeDistance = 1.5f;
  static constexpr float kChaseLimit = 15.0f;
  static constexpr float kSightCoolDown = 20.0f;
  static constexpr int kStrikeDamage = 50;

  std::vector<Ref<GameObject>> grannyRandPos;
  int _randCount = 0;
  Ref<NavMeshAgent> myAgent;
  GrannyEnum myEnum = GrannyEnum::Idle;
  float walkSpeed = 1.2f, runSpeed = 3.0f;
  Ref<Animator> anim;
  /// The eye of the sight test and the door ray.
  Ref<GameObject> head;
  DoorOpener doorOpener;
  Ref<AudioSource> mySource;
  Ref<EnemyFootsteps> footsteps;
  bool die = false;
  Ref<Collider> normalCapsule, dieCapsule;
  /// The evil doll's player list.
  Ref<PlayerList> evilDoll;
  SightTest sight;
  bool hitDelayed = false;
  float hitTimer = 0;
  AudioClip grannyHit{"grannyHit", 1.0f};
  AudioClip grannyPain{"grannyPain", 1.0f};

  /// Root of the chased player object.
  GameObject* targetPlayer() const { return targetPlayer_.get(); }
  float followTimer() const { return followTimer_; }
  bool youcanseeplayer() const { return youcanseeplayer_; }

  void youcanseeplayernow() { youcanseeplayer_ = true; }
  /// Room host: the first move, 3 s after release.
  void Walk();
  void ChangeIdleCount(int _idleCount);
  void CheckAmISeePlayer();
  void FollowPlayer(std::string playerName);
  void Follow(std::string _playerName);
  void HitPlayer(std::string _playerName);
  void AttackMethod(int _attacValue, std::string _playerName);
  /// Room host: a new point after a strike, running.
  void NewRandPos();
  void NewRandomPos(int _rand, int _speedCount);
  void Die();

  void Start() override;
  void Update() override;

 private:
  void Animate();
  void Travel();
  void Chase();
  void CoolDown(float dt);
  /// Room host: the next move by the patrol choice for this situation.
  void ChoosePoint(bool otherPoint, int speedCount, int idleCount);
  bool IsRoomHost() const;

  Ref<GameObject> targetPlayer_;
  float followTimer_ = 0;
  bool youcanseeplayer_ = false;
};

}  // namespace hb
