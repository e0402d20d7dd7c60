#pragma once
// The blind brute. It sees nobody: it walks between patrol points and, whenever the room host says
// so, stops and swings its arm; the swing's animation switches the arm's strike volume on and off.
// One revolver shot kills it for good.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "game/enemies/CreatureEnum.h"
#include "game/enemies/DoorOpener.h"

namespace hb {

class Animator;
class AudioSource;
class Collider;
class EnemyFootsteps;
class NavMeshAgent;

class Creature : public Behaviour {
  HB_COMPONENT(Creature)
 public:
  static constexpr float kDoorRay = 1.5f;
  static constexpr float kArrival = 0.5f;
  static constexpr float kSwingSeconds = 4.3f;
  /// The first swing comes after 5 to 9 s of travel, later ones 4.5 s more.
  static constexpr int kFirstSwingMin = 5, kFirstSwingMax = 9;
  static constexpr float kLaterSwingExtra = 4.5f;

  std::vector<Ref<GameObject>> creatureRandomPos;
  int _randCount = 0;
  Ref<NavMeshAgent> myAgent;
  CreatureEnum myEnum = CreatureEnum::Idle;
  float walkSpeed = 1.3f;
  /// Bool "walk", triggers "attack" and "die".
  Ref<Animator> anim;
  Ref<GameObject> head;
  DoorOpener doorOpener;
  /// Seconds travelled since the last swing, and before the next one (room host).
  float attackTimer = 0;
  float nextAttackTimer = 0;
  Ref<AudioSource> mySource;
  AudioClip monsterHit{"creatureMonsterHit", 1.2f};
  /// The strike volume, on only while the arm strikes.
  Ref<Collider> hitCollider;
  Ref<EnemyFootsteps> footsteps;
  bool die = false;
  Ref<Collider> normalCapsule, dieCapsule;

  void NewRandomPos(int _rand);
  Routine AttackRoutine();
  void YouCanAttackNow();
  /// The swing's animation events.
  void MonsterBegin();
  void MonsterHit();
  void MonsterHitEnd();
  void Die();

  void Start() override;
  void Update() override;

  static void Declare(ComponentCalls& calls);

 private:
  void Animate();
  void Travel();
  /// Room host: counts travel time and calls the swings.
  void CountToSwing();
  int DrawFirstSwing();
};

}  // namespace hb
