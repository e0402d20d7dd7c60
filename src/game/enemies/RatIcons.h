#pragma once
// Counts the live rats by their icons on the game canvas: a rat's icon hides when it dies.
#include <vector>

#include "engine/core/Component.h"

namespace hb {

class RatIcons : public Component {
  HB_COMPONENT(RatIcons)
 public:
  std::vector<Ref<GameObject>> ratIcons;

  /// The icons active in the scene: the number of live rats.
  int GetRatCount() const;
};

}  // namespace hb
