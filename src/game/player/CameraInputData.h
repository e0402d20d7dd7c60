#pragma once
// The local player's look and zoom input, shared by every player object on a peer; written by the
// owning peer's InputHandler, read by the camera rig.
#include "engine/math/Vec.h"

namespace hb {

class CameraInputData {
 public:
  /// x turns, y tilts; already scaled by the look sensitivity.
  Vec2 InputVector() const { return m_inputVector; }
  void SetInputVector(Vec2 v) { m_inputVector = v; }
  bool IsZooming() const { return m_isZooming; }
  void SetIsZooming(bool on) { m_isZooming = on; }
  bool ZoomClicked() const { return m_zoomClicked; }
  void SetZoomClicked(bool on) { m_zoomClicked = on; }
  bool ZoomReleased() const { return m_zoomReleased; }
  void SetZoomReleased(bool on) { m_zoomReleased = on; }

  void ResetInput() { *this = CameraInputData{}; }

 private:
  Vec2 m_inputVector;
  bool m_isZooming = false;
  bool m_zoomClicked = false;
  bool m_zoomReleased = false;
};

}  // namespace hb
