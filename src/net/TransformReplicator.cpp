#include "net/TransformReplicator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "net/NetworkView.h"

namespace hb::net {
namespace {
constexpr size_t kMaxSnapshots = 8;
constexpr float kKeepAliveSeconds = 1.0f;
}  // namespace

NetworkView* TransformReplicator::View() const { return GetComponent<NetworkView>(); }

void TransformReplicator::OnEnable() {
  // After a pause the old states are stale: start again from the next one.
  snapshots_.clear();
  playback_ = -1;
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
  snapshots_.push_back({time, state.position, state.rotation});
  if (snapshots_.size() > kMaxSnapshots) snapshots_.erase(snapshots_.begin());
}

void TransformReplicator::ShowInterpolated() {
  if (snapshots_.empty()) return;
  double newest = snapshots_.back().time;
  if (playback_ < 0)
    playback_ = newest - interpolationDelay;
  else
    playback_ += world().time().deltaTime;
  // Never show ahead of the newest state, and never fall further behind than a few delays.
  playback_ = std::clamp(playback_, newest - 3.0 * interpolationDelay, newest);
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
