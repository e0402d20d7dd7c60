#pragma once
// The laptop's screen as the other players in the garage see it: one lit patch on the screen per
// terminal window, shown while that window is open (the windows themselves are drawn only for the
// seated player).
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"

namespace hb {

class LaptopScreenMirror : public Behaviour {
  HB_COMPONENT(LaptopScreenMirror)
 public:
  /// A terminal window and the patch that stands for it.
  std::vector<std::pair<Ref<GameObject>, Ref<GameObject>>> windows;

  void Update() override;
};

}  // namespace hb
