#pragma once
// A curve of keys with tangents, evaluated by cubic Hermite interpolation between keys. Outside
// the keys the wrap modes decide: clamp to the end value, loop, or ping-pong, so a curve can be
// read at ever-growing positions (a head bob evaluated at the distance walked).
#include <vector>

namespace hb {

struct Keyframe {
  float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

enum class WrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);
  /// Smooth step from (t0, v0) to (t1, v1) with flat tangents at both ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float v);

  float Evaluate(float t) const;
  void AddKey(Keyframe k);
  const std::vector<Keyframe>& keys() const { return keys_; }
  float duration() const { return keys_.empty() ? 0.0f : keys_.back().time - keys_.front().time; }

  WrapMode preWrapMode = WrapMode::Clamp;
  WrapMode postWrapMode = WrapMode::Clamp;

 private:
  float WrapTime(float t) const;
  std::vector<Keyframe> keys_;
};

}  // namespace hb
