#pragma once
// Relays Granny's decisions to every peer through its scene view and releases her once.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SingleInstance.h"
#include "net/NetworkCalls.h"

namespace hb {

class AudioSource;
class Granny;

class GrannyManager : public Behaviour, public SingleInstance<GrannyManager, InstanceRule::KeepFirst> {
  HB_COMPONENT(GrannyManager)
 public:
  static constexpr float kAxeDamage = 20;

  Ref<Granny> granny;
  std::vector<Ref<GameObject>> lightObjs;
  Ref<AudioSource> _sound;
  AudioClip jumpscareClip{"grannyJumpscare", 2.0f};
  float Health = 100;

  bool triggerisOn() const { return triggerisOn_; }

  void NewRandPos(int _randPos, int _speedCount, int _idleCount);
  void NewRandPosRPC(int _randPos, int _speedCount, int _idleCount);
  void ChangeIdleCount(int _idleCount);
  void ChangeIdleCountRPC(int _idleCount);
  void FollowPlayer(std::string _playerName);
  void FollowPlayerRPC(std::string _playerName);
  void AttackGranny(int _attackType, std::string playerName);
  void AttackGrannyRPC(int _attackType, std::string playerName);
  /// The scene event that lets her loose; only the first one counts.
  void Trigger();
  void TriggerRPC();
  /// An axe hit.
  void Die();
  void DieRPC();
  /// Room host: where she is and how she moves, for the other peers' copies; each copy takes
  /// the place she has reached by the time the call arrives.
  void CorrectPositionRPC(Vec3 at, Vec3 velocity);

  static void Declare(net::NetworkCalls& calls);

 private:
  Routine CreatureRandomPos(int _randPos, int _speedCount, int _idleCount);
  void SendPosition();
  bool triggerisOn_ = true;
};

}  // namespace hb
