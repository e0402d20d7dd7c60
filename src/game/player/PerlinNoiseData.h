#pragma once
// The shape of a slow noise drift (breathing), a settings asset.

namespace hb {

enum class TransformTarget { Position = 0, Rotation = 1, Both = 2 };

struct PerlinNoiseData {
  TransformTarget transformTarget = TransformTarget::Position;
  float amplitude = 0;
  float frequency = 0;
};

}  // namespace hb
