/*
 * Steps a volume up or down, with min and max stopping it exactly at the target.
 */
#include "game/weather/VolumeFade.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"

namespace hb {

void FadeVolumeTowards(AudioSource& source, float target, float rate, float dt) {
  // A negative product counts as no movement.
  const float step = std::max(0.0f, rate * dt);
  const float v = source.volume;
  source.volume = v < target ? std::min(target, v + step) : std::max(target, v - step);
}

}  // namespace hb
