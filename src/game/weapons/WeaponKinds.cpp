/*
 * Ties the tag of each pick-up to a fixed prompt and to a call back into the ray that hit it. The
 * revolver and the axe share InteractWeapon, where the flag is true for the axe.
 */
#include "game/weapons/WeaponKinds.h"

#include "game/interaction/PlayerRay.h"

namespace hb {

std::vector<ObjectKind> WeaponObjectKinds() {
  return {
      {{"revolver"}, FixedPrompt("Press to take to gun"),
       [](const RayTarget& t) { t.ray.InteractWeapon(t.object, false); }},
      {{"axe"}, FixedPrompt("Press to take to axe"), [](const RayTarget& t) { t.ray.InteractWeapon(t.object, true); }},
      {{"bullet"}, FixedPrompt("Press to take to bullet"), [](const RayTarget& t) { t.ray.InteractBullet(t.object); }},
      {{"bandage"}, FixedPrompt("Press to use to bandage"),
       [](const RayTarget& t) { t.ray.InteractBandage(t.object); }},
  };
}

}  // namespace hb
