/*
 * Builds curves from time-sorted keys and evaluates them. Evaluate first brings the time into the
 * key range through WrapTime, then finds the two keys around it and blends their values and
 * tangents.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace hb {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Keys at equal times get a flat slope, which avoids dividing by zero.
  float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
  return AnimationCurve({{t0, v, 0, 0}, {t1, v, 0, 0}});
}

void AnimationCurve::AddKey(Keyframe k) {
  // A key with the same time as existing ones goes after them.
  auto at = std::upper_bound(keys_.begin(), keys_.end(), k.time,
                             [](float t, const Keyframe& key) { return t < key.time; });
  keys_.insert(at, k);
}

float AnimationCurve::WrapTime(float t) const {
  float start = keys_.front().time, end = keys_.back().time, len = end - start;
  if (len <= 0) return start;
  // The modes matter only outside the keys. With keys from 0 to 2, time 2.5 reads at 2 clamped,
  // 0.5 looped and 1.5 in ping-pong.
  WrapMode mode = t < start ? preWrapMode : (t > end ? postWrapMode : WrapMode::Clamp);
  switch (mode) {
    case WrapMode::Clamp: return Clamp(t, start, end);
    case WrapMode::Loop: return start + Repeat(t - start, len);
    case WrapMode::PingPong: return start + PingPong(t - start, len);
  }
  return t;
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  if (keys_.size() == 1) return keys_.front().value;
  t = WrapTime(t);
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  if (hi == keys_.begin()) return keys_.front().value;
  // A time exactly on the last key ends up here.
  if (hi == keys_.end()) return keys_.back().value;
  const Keyframe& a = *(hi - 1);
  const Keyframe& b = *hi;
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  float s = (t - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Tangents are slopes per unit of time, so they are scaled by the segment's length.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace hb
