#pragma once
// The head-bob shape, a settings asset shared by the player objects of a peer. The curves are read
// at ever-growing positions, so they should loop (or ping-pong).
#include "engine/math/AnimationCurve.h"

namespace hb {

class HeadBobData {
 public:
  AnimationCurve xCurve;
  AnimationCurve yCurve;
  float xAmplitude = 0;
  float yAmplitude = 0;
  float xFrequency = 0;
  float yFrequency = 0;
  float runAmplitudeMultiplier = 1;
  float runFrequencyMultiplier = 1;
  float crouchAmplitudeMultiplier = 1;
  float crouchFrequencyMultiplier = 1;

  /// Written by HeadBob's constructor from the controller's backwards and sideways speed factors.
  float MoveBackwardsFrequencyMultiplier() const { return m_moveBackwardsFrequencyMultiplier; }
  void SetMoveBackwardsFrequencyMultiplier(float f) { m_moveBackwardsFrequencyMultiplier = f; }
  float MoveSideFrequencyMultiplier() const { return m_moveSideFrequencyMultiplier; }
  void SetMoveSideFrequencyMultiplier(float f) { m_moveSideFrequencyMultiplier = f; }

 private:
  float m_moveBackwardsFrequencyMultiplier = 1;
  float m_moveSideFrequencyMultiplier = 1;
};

}  // namespace hb
