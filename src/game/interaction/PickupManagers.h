#pragma once
// One manager per kind of pick-up: numbers them and takes a numbered one away on this peer.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SingleInstance.h"
#include "game/interaction/Pickups.h"

namespace hb {

class RevolverManager : public Behaviour, public SingleInstance<RevolverManager, InstanceRule::KeepFirst> {
  HB_COMPONENT(RevolverManager)
 public:
  std::vector<Ref<Revolver>> revolvers;
  /// Numbers every revolver and axe pick-up on an active object 1, 2, ... Taken pick-ups keep
  /// their numbers. Dropped weapons are made on each peer in the order their calls arrive, which
  /// differs between peers, so the order is by position (the same everywhere: it travels in the
  /// drop call), then kind, then creation.
  void GetRevolvers();
  void CloseRevolver(int _mumber);
  static void Declare(ComponentCalls& calls);
};

class BulletManager : public Behaviour, public SingleInstance<BulletManager, InstanceRule::KeepFirst> {
  HB_COMPONENT(BulletManager)
 public:
  std::vector<Ref<BulletBox>> allBullets;
  /// Numbers the boxes in scene order; the level runs it once it is built.
  void GetAllBullets();
  void CloseBullet(int bulletNumber);
  static void Declare(ComponentCalls& calls);
};

class BandageManager : public Behaviour, public SingleInstance<BandageManager, InstanceRule::KeepFirst> {
  HB_COMPONENT(BandageManager)
 public:
  std::vector<Ref<Bandage>> allBandages;
  void GetBandage();
  void CloseBandage(int _count);
  static void Declare(ComponentCalls& calls);
};

}  // namespace hb
