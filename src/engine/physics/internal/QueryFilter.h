#pragma once
// Which colliders a query or a character sweep considers.
#include "engine/core/Layers.h"

namespace hb {

struct ColliderProxy;

struct QueryFilter {
  LayerMask mask = kAllLayers;
  bool triggers = false;
  const ColliderProxy* ignore = nullptr;
  /// When set, the layer matrix must also let this layer collide with the collider's layer.
  const Layers* matrix = nullptr;
  int layer = 0;

  bool Accepts(const ColliderProxy& p) const;
};

}  // namespace hb
