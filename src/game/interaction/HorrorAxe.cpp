#include "game/interaction/HorrorAxe.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/interaction/ItemInfo.h"
#include "game/interaction/WeaponTargets.h"

namespace hb {

void HorrorAxe::Whoosh() {
  if (AudioSource* s = playerAudioSource.get()) s->PlayOneShot(whoosh, 1);
}

void HorrorAxe::OnTriggerEnter(Collider& other) {
  ItemInfo* info = other.gameObject().GetComponent<ItemInfo>();
  if (!info || triggedSomething_) return;
  triggedSomething_ = true;
  hittedItemInfo_ = info;
  Invoke("opentrigged", kContactGap, [this] { opentrigged(); });
  if (onHit) return onHit(*info);
  if (ApplyWeaponHit(Weapon::Axe, *info, kAxeDamage) > 0)
    if (GameObject* marker = hitMarker.get()) marker->SetActive(true);
}

}  // namespace hb
