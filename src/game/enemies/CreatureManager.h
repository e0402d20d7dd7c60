#pragma once
// Relays the creature's patrol and swings from the room host to every peer, releases it once, and
// kills it on a revolver shot.
#include "engine/core/Behaviour.h"
#include "engine/core/SingleInstance.h"
#include "net/NetworkCalls.h"

namespace hb {

class Creature;

class CreatureManager : public Behaviour, public SingleInstance<CreatureManager, InstanceRule::KeepFirst> {
  HB_COMPONENT(CreatureManager)
 public:
  static constexpr float kPatrolPause = 2.0f;

  Ref<Creature> creature;
  /// The dormant figure, hidden at release.
  Ref<GameObject> oldCreature;

  bool triggerisOn() const { return triggerisOn_; }

  void NewRandPos(int _randPos);
  void NewRandPosRPC(int _randPos);
  void Attack();
  void AttackRPC();
  void Trigger();
  void TriggerRPC();
  /// A revolver shot.
  void Die();
  void DieRPC();

  /// Developer command for looking at the creature alone in the level: it is let out in front of
  /// this peer's player, facing it, and swings.
  void SwingBeforeMe();

  static void Declare(net::NetworkCalls& calls);

 private:
  Routine CreatureRandomPos(int _randPos);
  bool triggerisOn_ = true;
};

}  // namespace hb
