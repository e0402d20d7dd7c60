#pragma once
// Replicates the bool, int and float parameters of a character model's animator: the view's
// owner sends them when they change (at most `sendRate` times a second, and once a second
// regardless); remote copies set them on their own animator. Triggers are not replicated (the
// game sends one-shot animations as RPCs). Switched off it neither sends nor applies anything.
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "net/Network.h"

namespace hb::net {

class NetworkView;

class AnimatorReplicator : public Behaviour, public StateReplicator {
  HB_COMPONENT(AnimatorReplicator)

 public:
  /// The animator to replicate; the first one in this object's tree when unset.
  Ref<Animator> animator;
  float sendRate = 10;

  void Awake() override;
  void LateUpdate() override;
  void OnStateReceived(const StateUpdate& state, int sender) override;

 private:
  NetworkView* View() const;
  void Collect(std::vector<AnimParam>& out) const;

  float sinceSend_ = 0;
  std::vector<AnimParam> sent_;
  StateUpdate scratch_;
};

}  // namespace hb::net
