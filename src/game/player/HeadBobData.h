#pragma once
// The head-bob shape, a settings asset shared by the player objects of a peer. The curves are read
// at ever-growing positions, so they should loop (or ping-pong).
#include "engine/math/AnimationCurve.h"
#include "game/player/PlayerDefaults.h"

namespace hb {

class HeadBobData {
 public:
  /// One vertical dip per footstep, one sideways sway per two.
  struct Settings {
    AnimationCurve xCurve = LoopingWave();
    AnimationCurve yCurve = LoopingWave();
    float xAmplitude = 0.025f;
    float yAmplitude = 0.035f;
    float xFrequency = 1;
    float yFrequency = 2;
    float runAmplitudeMultiplier = 1.4f;
    float runFrequencyMultiplier = 1.5f;
    float crouchAmplitudeMultiplier = 0.6f;
    float crouchFrequencyMultiplier = 0.6f;
  };
  Settings settings;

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
