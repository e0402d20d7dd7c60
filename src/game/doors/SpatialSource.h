#pragma once
// The audio source a door, the safe or the keypad plays from: the object's own, or a 3-D one
// added to it, so each sound comes from where the device is.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace hb {

inline AudioSource* SpatialSource(GameObject& g) {
  if (auto* own = g.GetComponent<AudioSource>()) return own;
  auto* added = g.AddComponent<AudioSource>();
  added->spatialBlend = 1;
  return added;
}

}  // namespace hb
