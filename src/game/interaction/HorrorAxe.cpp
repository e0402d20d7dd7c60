/*
 * Turns blade movement into hits. Trigger contacts and the per-frame line sweep both end in
 * Contact, which takes one object with an ItemInfo and then ignores the rest until the gap timer
 * reopens it. A hit goes to `onHit` when set, else to the owning player's ray, else straight to
 * the weapon rules with the axe's damage.
 */
#include "game/interaction/HorrorAxe.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/interaction/ItemInfo.h"
#include "game/interaction/PlayerRay.h"
#include "game/interaction/WeaponTargets.h"

namespace hb {

void HorrorAxe::Whoosh() {
  if (AudioSource* s = playerAudioSource.get()) s->PlayOneShot(whoosh, 1);
}

bool HorrorAxe::Acts() const {
  PlayerRay* ray = playerRay.get();
  return !ray || ray->enabled();
}

void HorrorAxe::OnTriggerEnter(Collider& other) {
  if (Acts()) Contact(other.gameObject());
}

void HorrorAxe::Contact(GameObject& other) {
  ItemInfo* info = other.GetComponent<ItemInfo>();
  if (!info || triggedSomething_) return;
  // Latched before the hit is handed on, so the remaining sweeps of the same frame are ignored.
  // Objects without an ItemInfo return earlier and leave the latch open.
  triggedSomething_ = true;
  hittedItemInfo_ = info;
  Invoke("opentrigged", kContactGap, [this] { opentrigged(); });
  if (onHit) return onHit(*info);
  if (PlayerRay* ray = playerRay.get()) return ray->AxeHittedSomething(*info, other.GetComponent<PlayerRay>());
  if (ApplyWeaponHit(Weapon::Axe, *info, kAxeDamage) > 0)
    if (GameObject* marker = hitMarker.get()) marker->SetActive(true);
}

// Taking the axe up again must not sweep from where it was put down.
void HorrorAxe::OnEnable() { edgeKnown_ = false; }

void HorrorAxe::LateUpdate() {
  GameObject* from = edgeFrom.get();
  GameObject* to = edgeTo.get();
  if (!from || !to || !Acts()) return;
  const Vec3 a = from->transform().position(), b = to->transform().position();
  if (edgeKnown_) {
    // The first contact takes the latch, so the path of the `edgeTo` end wins over that of
    // `edgeFrom`, and both win over the edge itself.
    Sweep(lastTo_, b);
    Sweep(lastFrom_, a);
  }
  Sweep(a, b);
  lastFrom_ = a;
  lastTo_ = b;
  edgeKnown_ = true;
}

void HorrorAxe::Sweep(Vec3 from, Vec3 to) {
  if ((to - from).Magnitude() < 1e-4f) return;
  const LayerMask mask = playerRay ? playerRay->rayLayer : bladeLayers;
  RaycastHit hit;
  if (Physics::Linecast(from, to, hit, mask))
    if (GameObject* struck = hit.gameObject()) Contact(*struck);
}

}  // namespace hb
