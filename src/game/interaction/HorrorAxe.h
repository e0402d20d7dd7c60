#pragma once
// The blade of a player's axe: a trigger volume that registers at most one contact per half
// second, swung or not, and hands what it touched to the axe's hit rules.
#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace hb {

class AudioSource;
class ItemInfo;
class PlayerRay;

class HorrorAxe : public Behaviour {
  HB_COMPONENT(HorrorAxe)
 public:
  static constexpr float kContactGap = 0.5f;
  static constexpr int kAxeDamage = 10;

  Ref<PlayerRay> playerRay;
  /// Where the swing is heard: the owning player's audio source.
  Ref<AudioSource> playerAudioSource;
  AudioClip whoosh{"axeWhoosh", 0.4f};
  /// What a contact does; by default the axe's hit rules, and the hit marker when one applied.
  std::function<void(ItemInfo&)> onHit;
  /// Shown for a moment when a blow lands.
  Ref<GameObject> hitMarker;

  void Whoosh();
  void opentrigged() { triggedSomething_ = false; }
  bool triggedSomething() const { return triggedSomething_; }
  ItemInfo* hittedItemInfo() const { return hittedItemInfo_.get(); }

  void OnTriggerEnter(Collider& other) override;

 private:
  bool triggedSomething_ = false;
  Ref<ItemInfo> hittedItemInfo_;
};

}  // namespace hb
