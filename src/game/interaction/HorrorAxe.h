#pragma once
// The blade of a player's axe: it registers at most one contact per half second, swung or not,
// and hands what it touched to the axe's hit rules. Only the peer of the player who holds the axe
// acts on a contact: every peer moves its own copy of the blade, and a contact felt on each of
// them would strike the same target once per peer.
//
// The blade is swept: each frame a line from where its edge was to where it is now, and along the
// edge itself, finds what it passed through, so a chop lands on any collider (an enemy's body has
// no rigid body for a trigger volume to report).
#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/math/Vec.h"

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
  /// What a contact does; by default the owning player's axe hit rules.
  std::function<void(ItemInfo&)> onHit;
  /// Shown for a moment when a blow lands and there is no owning player to show it.
  Ref<GameObject> hitMarker;
  /// The two ends of the cutting edge; without them only trigger contacts count.
  Ref<GameObject> edgeFrom, edgeTo;
  /// What the sweep can strike; the owning player's ray layers when set.
  LayerMask bladeLayers = kAllLayers;

  void Whoosh();
  void opentrigged() { triggedSomething_ = false; }
  bool triggedSomething() const { return triggedSomething_; }
  ItemInfo* hittedItemInfo() const { return hittedItemInfo_.get(); }

  void OnTriggerEnter(Collider& other) override;
  void LateUpdate() override;
  void OnEnable() override;

 private:
  /// Whether this peer acts on contacts: the owning player's, or an axe with no player.
  bool Acts() const;
  void Contact(GameObject& other);
  void Sweep(Vec3 from, Vec3 to);
  bool triggedSomething_ = false;
  Ref<ItemInfo> hittedItemInfo_;
  bool edgeKnown_ = false;
  Vec3 lastFrom_, lastTo_;
};

}  // namespace hb
