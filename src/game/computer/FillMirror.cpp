/*
 * Scales a patch to match a bar's fill and shifts its centre so that the left end stays put.
 */
#include "game/computer/FillMirror.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Widgets.h"

namespace hb {

void FillMirror::Update() {
  Image* bar = source.get();
  if (!bar) return;
  const float fill = std::clamp(bar->fillAmount, 0.0f, 1.0f);
  Transform& t = transform();
  if (t.localScale().x == std::max(fill, 0.001f) * fullSize.x) return;
  t.SetLocalScale({std::max(fill, 0.001f) * fullSize.x, fullSize.y, fullSize.z});
  Vec3 p = t.localPosition();
  // With full width 1 and left edge -0.5, a fill of 0.4 puts the centre at -0.3.
  p.x = leftEdge + fill * fullSize.x * 0.5f;
  t.SetLocalPosition(p);
}

}  // namespace hb
