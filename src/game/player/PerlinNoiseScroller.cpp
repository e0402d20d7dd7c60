#include "game/player/PerlinNoiseScroller.h"

#include "engine/core/World.h"
#include "engine/math/Perlin.h"
#include "game/player/FrameTime.h"

namespace hb {

PerlinNoiseScroller::PerlinNoiseScroller(const PerlinNoiseData& data) : m_data(&data) {
  if (World* w = World::Current()) {
    Random& r = w->random();
    m_noiseOffset = {r.Range(0.0f, 32.0f), r.Range(0.0f, 32.0f), r.Range(0.0f, 32.0f)};
  }
}

void PerlinNoiseScroller::UpdateNoise() {
  float s = FrameTime() * m_data->frequency;
  m_noiseOffset += Vec3{s, s, s};
  // All three samples follow the x offset and differ only in the second coordinate.
  m_noise = {PerlinNoise(m_noiseOffset.x, 0), PerlinNoise(m_noiseOffset.x, 1), PerlinNoise(m_noiseOffset.x, 2)};
  m_noise = (m_noise - Vec3{0.5f, 0.5f, 0.5f}) * m_data->amplitude;
}

}  // namespace hb
