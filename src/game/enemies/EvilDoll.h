#pragma once
// The evil doll, the school's main enemy. Every peer runs it on its own copy of the level; its
// decisions travel through EvilDollControllerManager: the room host picks where it patrols, the
// peer that sees a player starts the chase and draws its gait, the victim's peer announces the
// strike and the hitting player's peer draws the weapon's damage. Before the ritual a hit only
// knocks it down; afterwards hits cost health (less while rats live) and its death opens the way
// out of the level.
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentCalls.h"
#include "engine/math/Random.h"
#include "game/enemies/DoorOpener.h"
#include "game/enemies/EvillDollEnum.h"
#include "game/enemies/SightTest.h"

namespace hb {

class Animator;
class AudioSource;
class Collider;
class EnemyFootsteps;
class Image;
class NavMeshAgent;
class PlayerList;
class PlayerRay;
class RatIcons;
class Text;

class EvilDoll : public Behaviour {
  HB_COMPONENT(EvilDoll)
 public:
  static constexpr float stopSpeed = 0;
  static constexpr float kArrival = 0.5f;
  static constexpr float kStrikeDistance = 1.25f;
  static constexpr float kChaseLimit = 15.0f;
  static constexpr float kCoolDown = 15.0f;
  static constexpr float kBlindAfterStrike = 3.5f;
  static constexpr float kFarSight = 15.0f;
  static constexpr float kNearSight = 3.0f;
  static constexpr float kLieBeforeWaking = 15.0f;
  static constexpr float kWakingSeconds = 2.75f;
  static constexpr float kDecideAfterWaking = 1.0f;

  Ref<Animator> anim;
  float walkSpeed = 1.4f, runSpeed = 3.4f, fastSpeed = 5.0f;
  /// Commanded speed, copied to the agent every frame.
  float speed = 0;
  std::vector<Ref<GameObject>> patrolPositions;
  int randomCount = 0;
  Ref<NavMeshAgent> myAgent;
  /// Standing until the room host's start arrives.
  EvillDollEnum myEnum = EvillDollEnum::Waiting;
  int walkValue = 1, runValue = 1;
  bool fall = false;
  bool dead = false;
  bool isDeadable = false;
  Ref<Collider> deadCollider, normalCollider;
  float health = 100;
  Ref<Image> healthBarImage;
  Ref<Text> healthBarTxt;
  Ref<GameObject> evilDollCanvas;
  /// The eye: origin of the sight test and of the door ray.
  Ref<GameObject> evilDollRay;
  float rayLenght = 1.5f;
  /// The doll closes each door it opened again behind itself.
  DoorOpener doorOpener{.closeAfter = 1.0f};
  Ref<AudioSource> evilDollSource;
  Ref<EnemyFootsteps> footsteps;
  AudioClip screamSfx{"dollScream", 1.6f}, hitKnifeSfx{"dollKnifeHit", 0.4f}, swooshSfx{"dollKnifeSwipe", 0.4f},
      hittedSfx{"dollPain", 0.8f}, hitImpact{"dollHitImpact", 0.5f}, hitImpact2{"dollHitImpactHeavy", 0.7f},
      evilDollLaugh{"dollLaugh", 1.8f};
  float walkFootstepsDelay = 0.5f, runFootstepsDelay = 0.25f;
  /// The level's player list, which every enemy reads.
  Ref<PlayerList> players;
  SightTest sight;
  Ref<GameObject> targetPlayer;
  /// Ready: full sight and strikes allowed; false during the cool-down after a strike or a fall.
  bool hitDelayed = true;
  Ref<RatIcons> ratIcons;
  /// Where the tricycle's call sends the doll.
  Ref<GameObject> tricycle;
  /// Switched on when the doll dies.
  Ref<GameObject> endGameTrigger;
  /// Glowing eyes of a hardcore game.
  Ref<GameObject> eye1, eye2;
  /// The doll's own draws, apart from the world's stream, so that its choices and those of the
  /// level's other parts do not shift each other.
  Random random{0xD0115EEDull};

  float hitTimer() const { return hitTimer_; }
  float followTimer() const { return followTimer_; }
  /// The name of the chased player, or "" when none.
  std::string TargetName() const;

  // Patrol.
  void EvilDollStart(int _randCount);
  /// Sender: a new point other than the current one, walking or running.
  void NewRandomPos();
  /// Sender, on the victim's peer after a strike: a new point, dashing away.
  void NewRandomPosButHitPlayer();
  void NewRandomPos(int _randCount, int movementCount, int _walkValue, int _runValue);
  void SetEnumIdle() { myEnum = EvillDollEnum::Idle; }

  // Chase and strike.
  void CheckAmISeePlayer();
  void FollowPlayer(std::string _playerName);
  void FollowPlayerMethod(std::string _playerName);
  void FollowPlayerMethod2(std::string _playerName, int _movementCount, int _walkValue, int _runValue);
  void followback();
  void AttackEvillDoll(std::string _playerName);
  void HitPlayer(std::string _playerName) { AttackEvillDoll(std::move(_playerName)); }
  void AttackMethod(int _attacktype, std::string _playerName);

  // Hits, falls and the ritual.
  /// A weapon hit on the standing doll.
  void DeadEvillDoll();
  void DeadMethod(int _damage);
  void HittedMethod();
  void ScreamMethod();
  void AgonyMethod();
  void CallDollTricylePos();
  void OpenEvilDollCanvasMethod();
  void OpenEvilEye();
  bool AllPlayerDie() const;
  void PlayerConnected();

  // Senders of the manager, by the doll's own names.
  void ScreamEvillDoll();
  void AgonyEvillDoll();
  void HittedEvillDoll();
  void OpenEvilDollCanvas();

  // Sounds, called by the animations' events.
  void HitKnifeSFX() { PlayOnce(hitKnifeSfx, 1); }
  void SwooshSFX() { PlayOnce(swooshSfx, 1); }
  void ScreamSFX() { PlayOnce(screamSfx, 1); }
  void HitSfx() { PlayOnce(hittedSfx, 1); }
  void evillDollScream() { PlayOnce(screamSfx, 1); }

  void Start() override;
  void Update() override;
  /// The developer commands.
  static void Declare(ComponentCalls& calls);

 private:
  void CoolDown(float dt);
  void ShowHealth();
  void Gait();
  void Travel();
  void Chase(float dt);
  void Strike(const std::string& victim);
  void GiveUp(bool coolDown);
  void Sight();
  void KnockDown();
  /// Stops where it stands for a scream or agony, then the room host picks a new point.
  void StopFor(const char* trigger, float pause);
  void Lie(bool lying);
  void ScheduleOnHost(const char* name, float delay);
  void SetDestination(const Ref<GameObject>& point);
  void SetGaitValues(int _walkValue, int _runValue);
  void PlayOnce(const AudioClip& clip, float volume);
  Routine Wakeup();
  bool IsRoomHost() const;

  float hitTimer_ = 0;
  float followTimer_ = 0;
  /// Seconds this peer waits for its own chase request to come back before asking again.
  float followRequested_ = 0;
  RoutineId _wakeuproutine = 0;
  /// The health the bar's text shows (NaN: none yet).
  float shownHealth_ = std::numeric_limits<float>::quiet_NaN();
};

}  // namespace hb
