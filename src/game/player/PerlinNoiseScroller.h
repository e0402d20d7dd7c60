#pragma once
// Scrolls through Perlin noise at the asset's frequency and gives a centred noise vector scaled by
// its amplitude. A plain object; each one starts at its own random place in the noise.
#include "engine/math/Vec.h"
#include "game/player/PerlinNoiseData.h"

namespace hb {

class PerlinNoiseScroller {
 public:
  explicit PerlinNoiseScroller(const PerlinNoiseData& data);
  void UpdateNoise();
  Vec3 Noise() const { return m_noise; }
  const PerlinNoiseData* data() const { return m_data; }

 private:
  const PerlinNoiseData* m_data;
  Vec3 m_noiseOffset;
  Vec3 m_noise;
};

}  // namespace hb
