/*
 * Builds the default curves from keys of time, value and two slopes, the ground-test layer mask,
 * and numbered footstep clips.
 */
#include "game/player/PlayerDefaults.h"

namespace hb {

AnimationCurve EaseOutCurve() { return AnimationCurve({{0, 0, 2, 2}, {1, 1, 0, 0}}); }

AnimationCurve LandingDipCurve() { return AnimationCurve({{0, 0, -6, -6}, {0.3f, -1, 0, 0}, {1, 0, 0, 0}}); }

AnimationCurve LoopingWave() {
  // 6.2832 is 2 pi, the slope of sin(2 pi t) at t = 0; having it at both ends lets the loop join
  // without a kink.
  AnimationCurve c({{0, 0, 6.2832f, 6.2832f}, {0.25f, 1, 0, 0}, {0.75f, -1, 0, 0}, {1, 0, 6.2832f, 6.2832f}});
  c.preWrapMode = c.postWrapMode = WrapMode::Loop;
  return c;
}

LayerMask AllButLocalPlayer() { return kAllLayers & ~Layers().GetMask({"Player"}); }

std::vector<AudioClip> FootstepClips(const std::string& surface, int count) {
  std::vector<AudioClip> clips;
  for (int i = 1; i <= count; ++i) clips.push_back({"footstep_" + surface + "_" + std::to_string(i), 0.3f});
  return clips;
}

}  // namespace hb
