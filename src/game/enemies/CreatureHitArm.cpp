#include "game/enemies/CreatureHitArm.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/enemies/AttackDelivery.h"
#include "game/interaction/OwnPlayer.h"
#include "game/interaction/PlayerRay.h"

namespace hb {

// Only this peer's own player has its PlayerRay active and enabled here; a remote copy's damage
// is dealt by its own peer's copy of the arm.
void CreatureHitArm::OnTriggerEnter(Collider& other) {
  PlayerRay* ray = hitted_ ? nullptr : OwnPlayerOf(other);
  if (!ray) return;
  DealDamage(*ray, kDamage);
  hitted_ = true;
  Invoke("openhitted", kReArmSeconds, [this] { hitted_ = false; });
}

}  // namespace hb
