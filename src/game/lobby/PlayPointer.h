#pragma once
// The pointer in the game scenes: locked and hidden while the local player plays, so that mouse
// motion turns the view; free and shown whenever something on screen needs it. The player's own
// state says when: the pause menu, a seat or a note panel (PlayerRay::NeedsPointer), or anything
// else that freezes a player who is not down (a downed player is frozen but keeps the lock). "exitpaper" (Escape) that nothing in the
// game answered frees the pointer as well, and a press of the primary button or another
// "exitpaper" takes it again; returning from a panel takes it again by itself.
//
// It runs late in the frame, after the player's own update has handled this frame's buttons.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace hb {

class PlayerRay;

class PlayPointer : public Behaviour {
  HB_COMPONENT(PlayPointer)
 public:
  void LateUpdate() override;
  void OnDisable() override;

  /// The player chose to free the pointer (Escape outside any panel).
  bool released() const { return released_; }

  /// The local player's interaction hub in this scene, or null before the spawn.
  static PlayerRay* LocalPlayerRay(World& world);

 private:
  PlayerRay* OwnRay();

  Ref<PlayerRay> ownRay_;
  bool released_ = false;
  bool wasFrozen_ = false;
};

}  // namespace hb
