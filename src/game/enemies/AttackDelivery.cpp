#include "game/enemies/AttackDelivery.h"

#include "engine/core/GameObject.h"
#include "game/interaction/PlayerRay.h"
#include "net/NetworkView.h"

namespace hb {

Routine DelayedDamage(Ref<PlayerRay> ray, int damage, float delay, bool onlyIfActive) {
  co_await Wait(delay);
  PlayerRay* r = ray.get();
  if (!r) co_return;
  if (onlyIfActive && !(r->gameObject().activeInHierarchy() && r->enabled())) co_return;
  DealDamage(*r, damage);
}

// The player's damage call, as the health side declares it on the player object's view.
void DealDamage(PlayerRay& ray, int damage, bool shot) {
  if (auto* view = ray.GetComponent<net::NetworkView>()) view->Rpc("DamageRPC", net::RpcTarget::All, damage, shot);
}

}  // namespace hb
