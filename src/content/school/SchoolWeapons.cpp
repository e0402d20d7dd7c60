/*
 * Puts the revolver, bullet and bandage managers on one shared object and calls each one's
 * collecting method as soon as it is added.
 */
#include "content/school/SchoolWeapons.h"

#include "game/interaction/PickupManagers.h"

namespace hb::content {

void PlacePickupManagers(World& w) {
  GameObject* managers = w.CreateObject("PickupManagers");
  managers->AddComponent<RevolverManager>()->GetRevolvers();
  managers->AddComponent<BulletManager>()->GetAllBullets();
  managers->AddComponent<BandageManager>()->GetBandage();
}

}  // namespace hb::content
