#pragma once
// Lowers the render resolution of the camera it sits on: the client draws this camera's view into
// a renderWidth x renderHeight target, projects it with `aspect` and scales it to the window, so a
// wide screen renders few pixels without the picture being squeezed.
#include "engine/core/Behaviour.h"
#include "engine/render/Render.h"

namespace hb {

class CameraQuality : public Behaviour {
  HB_COMPONENT(CameraQuality)
 public:
  /// The camera this sits on.
  Ref<Camera> cameras;
  int renderWidth = 800;
  int renderHeight = 500;
  /// Width over height of the screen as it was before the change, used for the projection.
  float aspect = 16.0f / 9.0f;

  void Awake() override;
};

}  // namespace hb
