#pragma once
// A progress bar drawn on the monitor for the players who are not seated: the patch grows from
// its left end with the fill of the screen's own bar.
#include "engine/core/Behaviour.h"
#include "engine/math/Vec.h"

namespace hb {

class Image;

class FillMirror : public Behaviour {
  HB_COMPONENT(FillMirror)
 public:
  Ref<Image> source;
  /// The patch's size when full, and where its left end stands (local to its parent).
  Vec3 fullSize{1, 1, 1};
  float leftEdge = -0.5f;

  void Update() override;
};

}  // namespace hb
