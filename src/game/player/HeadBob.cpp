/*
 * Accumulates frame time into two scroll positions, samples the asset's curves there and scales
 * the samples into an offset that its owner reads back. The positions run on from call to call
 * until a reset.
 */
#include "game/player/HeadBob.h"

#include "game/player/FrameTime.h"

namespace hb {

// The factors are written into the shared asset, so the HeadBob built last sets them for every
// user of that data.
HeadBob::HeadBob(HeadBobData& data, float moveBackwardsMultiplier, float moveSideMultiplier) : m_data(&data) {
  data.SetMoveBackwardsFrequencyMultiplier(moveBackwardsMultiplier);
  data.SetMoveSideFrequencyMultiplier(moveSideMultiplier);
}

void HeadBob::ScrollHeadBob(bool running, bool crouching, Vec2 input) {
  m_resetted = false;
  const HeadBobData& d = *m_data;
  float amplitude = 1, frequency = 1;
  if (crouching) {
    amplitude = d.settings.crouchAmplitudeMultiplier;
    frequency = d.settings.crouchFrequencyMultiplier;
  } else if (running) {
    amplitude = d.settings.runAmplitudeMultiplier;
    frequency = d.settings.runFrequencyMultiplier;
  }
  // Pure backwards or pure sideways input scales the offset (the asset names it a frequency factor).
  float direction = 1;
  // Backwards needs exactly -1: input (0.5, -1) takes its factor, while (0.5, -0.5) matches
  // neither case and stays at 1.
  if (input.y == -1.0f) direction = d.MoveBackwardsFrequencyMultiplier();
  else if (input.x != 0.0f && input.y == 0.0f) direction = d.MoveSideFrequencyMultiplier();

  float dt = FrameTime();
  m_xScroll += dt * d.settings.xFrequency * frequency;
  // With the default settings a run advances this by 2 x 1.5 = 3 per second, three waves of the
  // default curve.
  m_yScroll += dt * d.settings.yFrequency * frequency;
  m_finalOffset.x = d.settings.xCurve.Evaluate(m_xScroll) * d.settings.xAmplitude * amplitude * direction;
  m_finalOffset.y = d.settings.yCurve.Evaluate(m_yScroll) * d.settings.yAmplitude * amplitude * direction;
  m_finalOffset.z = 0;
}

void HeadBob::ResetHeadBob() {
  m_resetted = true;
  m_xScroll = m_yScroll = 0;
  m_finalOffset = Vec3{};
}

}  // namespace hb
