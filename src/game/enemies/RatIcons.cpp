/*
 * Counts the live rats, where a null icon or an inactive one adds nothing.
 */
#include "game/enemies/RatIcons.h"

#include "engine/core/GameObject.h"

namespace hb {

int RatIcons::GetRatCount() const {
  int live = 0;
  for (const Ref<GameObject>& icon : ratIcons)
    if (GameObject* i = icon.get(); i && i->activeInHierarchy()) ++live;
  return live;
}

}  // namespace hb
