/*
 * Copies an animator's parameters from the peer that owns the object to the others. On the owner,
 * LateUpdate collects them at a limited rate and sends them when they changed or a keep-alive is
 * due. On the receiving side, OnStateReceived writes them into the local animator by name and
 * type.
 */
#include "net/AnimatorReplicator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "net/NetworkView.h"

namespace hb::net {
namespace {
// Unchanged parameters are sent again after this long.
constexpr float kKeepAliveSeconds = 1.0f;
}  // namespace

NetworkView* AnimatorReplicator::View() const { return GetComponent<NetworkView>(); }

void AnimatorReplicator::Awake() {
  if (!animator) animator = gameObject().GetComponentInChildren<Animator>(true);
}

void AnimatorReplicator::Collect(std::vector<AnimParam>& out) const {
  out.clear();
  for (const auto& [name, v] : animator->bools()) out.push_back({name, v});
  for (const auto& [name, v] : animator->ints()) out.push_back({name, int32_t{v}});
  for (const auto& [name, v] : animator->floats()) out.push_back({name, v});
  // Bools come first and floats last, so floats are the first to be cut when there are too many.
  if (out.size() > limits::kMaxAnimParams) out.resize(limits::kMaxAnimParams);
}

void AnimatorReplicator::LateUpdate() {
  NetworkView* view = View();
  if (!animator || !view || !view->isMine()) return;
  sinceSend_ += world().time().deltaTime;
  // The lower bound of 0.1 avoids a division by zero and makes the longest interval 10 seconds.
  if (sinceSend_ < 1.0f / std::max(sendRate, 0.1f)) return;
  Collect(scratch_.animation);
  // sinceSend_ keeps running here, so once the interval has passed the values are compared every
  // frame and a change goes out at once.
  if (scratch_.animation == sent_ && sinceSend_ < kKeepAliveSeconds) return;
  Network* net = Network::Of(world());
  if (!net) return;
  scratch_.viewId = view->viewId();
  scratch_.timeMs = static_cast<uint32_t>(world().time().time * 1000.0f);
  // Marks the update as carrying animation only.
  scratch_.hasTransform = false;
  scratch_.hasAnimation = true;
  net->SendState(scratch_);
  // Remembered only after sending, so the next comparison is with what was last handed to the
  // network.
  sent_ = scratch_.animation;
  sinceSend_ = 0;
}

void AnimatorReplicator::OnStateReceived(const StateUpdate& state, int) {
  if (!enabled() || !state.hasAnimation || !animator) return;
  for (const AnimParam& p : state.animation) {
    switch (TypeOf(p.value)) {
      case ValueType::Bool: animator->SetBool(p.name, std::get<bool>(p.value)); break;
      case ValueType::Int: animator->SetInteger(p.name, std::get<int32_t>(p.value)); break;
      case ValueType::Float: animator->SetFloat(p.name, std::get<float>(p.value)); break;
      // Values of other types are ignored.
      default: break;
    }
  }
}

}  // namespace hb::net
