/*
 * Keeps one holder per world: a later one destroys its own game object.
 */
#include "game/doors/AudioManagerForSchool.h"

#include "engine/core/World.h"

namespace hb {

void AudioManagerForSchool::Awake() {
  if (auto* holder = world().GetInstance<AudioManagerForSchool>(); holder && holder != this) world().Destroy(&gameObject());
}

}  // namespace hb
