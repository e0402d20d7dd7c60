#pragma once
// The head-bob offset of the camera rig while the player walks, runs or crouches. A plain object
// owned by the FirstPersonController, which moves the rig towards the offset.
#include "engine/math/Vec.h"
#include "game/player/HeadBobData.h"

namespace hb {

class HeadBob {
 public:
  HeadBob(HeadBobData& data, float moveBackwardsMultiplier, float moveSideMultiplier);

  /// Advances the curves by this frame's time; `input` is the raw stick vector.
  void ScrollHeadBob(bool running, bool crouching, Vec2 input);
  void ResetHeadBob();

  Vec3 FinalOffset() const { return m_finalOffset; }
  bool Resetted() const { return m_resetted; }
  /// The rig's rest height, standing or crouched.
  float CurrentStateHeight() const { return m_currentStateHeight; }
  void SetCurrentStateHeight(float h) { m_currentStateHeight = h; }

 private:
  HeadBobData* m_data;
  float m_xScroll = 0;
  float m_yScroll = 0;
  bool m_resetted = false;
  Vec3 m_finalOffset;
  float m_currentStateHeight = 0;
};

}  // namespace hb
