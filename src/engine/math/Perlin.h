#pragma once
// Two-dimensional gradient noise with values in [0, 1], smooth and repeatable for the same point.

namespace hb {

float PerlinNoise(float x, float y);

}  // namespace hb
