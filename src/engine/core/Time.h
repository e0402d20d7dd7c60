#pragma once
// The world's clock: frame time, time since start, frame count, fixed step.

namespace hb {

struct Time {
  float deltaTime = 0;          // this frame's time, after the upper bound
  float time = 0;               // seconds since the world started
  float fixedDeltaTime = 0.02f; // physics step
  float maximumDeltaTime = 1.0f / 3.0f;
  long frameCount = 0;
  float fixedAccumulator = 0;
  bool inFixedStep = false;
};

}  // namespace hb
