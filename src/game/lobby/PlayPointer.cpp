#include "game/lobby/PlayPointer.h"

#include "engine/core/World.h"
#include "game/interaction/PlayerRay.h"
#include "net/NetworkView.h"

namespace hb {

namespace {
bool IsLocalRay(const PlayerRay* ray) {
  if (!ray || !ray->enabled() || !ray->gameObject().activeInHierarchy()) return false;
  const auto* view = ray->gameObject().GetComponent<net::NetworkView>();
  return !view || view->isMine();
}
}  // namespace

PlayerRay* PlayPointer::LocalPlayerRay(World& world) {
  for (PlayerRay* ray : world.FindObjectsOfType<PlayerRay>())
    if (IsLocalRay(ray)) return ray;
  return nullptr;
}

// The scene search walks every object, which a level has thousands of: the answer is kept while
// it still holds.
PlayerRay* PlayPointer::OwnRay() {
  if (!IsLocalRay(ownRay_.get())) ownRay_ = LocalPlayerRay(world());
  return ownRay_.get();
}

void PlayPointer::LateUpdate() {
  Input& in = world().input();
  PlayerRay* ray = OwnRay();
  // A panel, a seat or the pause menu is up (a downed player's open pause menu too); otherwise a
  // frozen player who is not down is held by something on screen as well.
  const bool panel = ray && (ray->NeedsPointer() || (ray->freeze && !ray->die));
  if (!ray || panel) {
    released_ = false;
  } else if (wasFrozen_) {
    released_ = false;  // back from a panel: play goes on at once
  } else if (in.GetButtonDown("exitpaper")) {
    released_ = !released_;  // nothing in the game took the press
  } else if (released_ && in.GetMouseButtonDown(0)) {
    released_ = false;
  }
  wasFrozen_ = panel;
  const bool locked = ray && !panel && !released_;
  in.pointerLocked = locked;
  in.pointerVisible = !locked;
}

void PlayPointer::OnDisable() {
  Input& in = world().input();
  in.pointerLocked = false;
  in.pointerVisible = true;
}

}  // namespace hb
