#include "net/TransformReplicator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "net/NetworkView.h"

namespace hb::net {
namespace {
constexpr size_t kMaxSnapshots = 8;
constexpr float kKeepAliveSeconds = 1.0f;
/// Share of each new state's clock reading taken into the estimate: smooths arrival jitter.
constexpr double kOffsetSmoothing = 0.1;
/// Playback runs at most this much faster or slower than real time while it closes a gap, and
/// closes it at this rate per second of gap: an eased catch-up rather than a visible jump.
constexpr double kMaxRateChange = 0.25;
constexpr double kCatchUpPerSecond = 2.0;
/// A gap wider than this many interpolation delays (the first state, a stalled link) is jumped.
constexpr double kJumpAfterDelays = 3.0;
}  // namespace

NetworkView* TransformReplicator::View() const { return GetComponent<NetworkView>(); }

void TransformReplicator::OnEnable() {
  // After a pause the old states are stale: start again from the next one.
  snapshots_.clear();
  playback_ = -1;
  hasOffset_ = false;
  sentOnce_ = false;
}

void TransformReplicator::LateUpdate() {
  NetworkView* view = View();
  if (view && view->isMine()) SendIfDue();
}

void TransformReplicator::Update() {
  NetworkView* view = View();
  if (view && !view->isMine()) ShowInterpolated();
}

void TransformReplicator::SendIfDue() {
  sinceSend_ += world().time().deltaTime;
  if (sinceSend_ < 1.0f / std::max(sendRate, 0.1f)) return;
  Vec3 position = transform().position();
  Quat rotation = transform().rotation();
  bool changed = !sentOnce_ || position != sentPosition_ || !(rotation == sentRotation_);
  if (!changed && sinceSend_ < kKeepAliveSeconds) return;
  Network* net = Network::Of(world());
  if (!net) return;
  StateUpdate state;
  state.viewId = View()->viewId();
  state.timeMs = static_cast<uint32_t>(world().time().time * 1000.0f);
  state.hasTransform = true;
  state.position = position;
  state.rotation = rotation;
  net->SendState(state);
  sinceSend_ = 0;
  sentOnce_ = true;
  sentPosition_ = position;
  sentRotation_ = rotation;
}

void TransformReplicator::OnStateReceived(const StateUpdate& state, int) {
  if (!enabled() || !state.hasTransform) return;
  double time = state.timeMs / 1000.0;
  if (!snapshots_.empty() && time <= snapshots_.back().time) return;  // late or repeated
  const double offset = time - static_cast<double>(world().time().time);
  clockOffset_ = hasOffset_ ? clockOffset_ + (offset - clockOffset_) * kOffsetSmoothing : offset;
  hasOffset_ = true;
  snapshots_.push_back({time, state.position, state.rotation});
  if (snapshots_.size() > kMaxSnapshots) snapshots_.erase(snapshots_.begin());
}

void TransformReplicator::ShowInterpolated() {
  if (snapshots_.empty()) return;
  const double target = static_cast<double>(world().time().time) + clockOffset_ - interpolationDelay;
  const double dt = world().time().deltaTime;
  const double gap = target - (playback_ + dt);
  if (playback_ < 0 || std::abs(gap) > kJumpAfterDelays * interpolationDelay)
    playback_ = target;
  else
    playback_ += dt * (1.0 + std::clamp(gap * kCatchUpPerSecond, -kMaxRateChange, kMaxRateChange));
  // Past the newest state (the owner stands still, or a state is late) the newest one is shown.
  const Snapshot* a = &snapshots_.front();
  const Snapshot* b = a;
  for (const Snapshot& s : snapshots_) {
    b = &s;
    if (s.time >= playback_) break;
    a = &s;
  }
  float t = b->time > a->time ? static_cast<float>((playback_ - a->time) / (b->time - a->time)) : 1.0f;
  transform().SetPositionAndRotation(Lerp(a->position, b->position, t), Slerp(a->rotation, b->rotation, t));
}

}  // namespace hb::net
