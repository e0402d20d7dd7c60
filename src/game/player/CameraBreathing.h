#pragma once
// A slow noise drift of an object (the camera's breathing). The noise replaces the chosen local
// coordinates outright; it is not added to a rest value.
#include <optional>

#include "engine/core/Behaviour.h"
#include "game/player/PerlinNoiseScroller.h"

namespace hb {

class CameraBreathing : public Behaviour {
  HB_COMPONENT(CameraBreathing)
 public:
  const PerlinNoiseData* data = nullptr;
  /// Which axes receive the noise.
  bool x = true, y = true, z = true;

  void Awake() override;
  void LateUpdate() override;

 private:
  /// The chosen axes from the noise, the others from `current`.
  Vec3 Compose(Vec3 noise, Vec3 current) const;

  std::optional<PerlinNoiseScroller> m_perlinNoiseScroller;
  Vec3 m_finalRot;
  Vec3 m_finalPos;
};

}  // namespace hb
