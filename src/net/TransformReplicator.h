#pragma once
// Replicates an object's position and rotation: the view's owner sends them at a steady rate
// (when they changed, and once a second regardless); remote copies show them interpolated a
// short delay behind the newest state, so that uneven arrival does not show as jerks. Switched
// off (SetEnabled(false)) it neither sends nor applies anything.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Quat.h"
#include "net/Network.h"

namespace hb::net {

class NetworkView;

class TransformReplicator : public Behaviour, public StateReplicator {
  HB_COMPONENT(TransformReplicator)

 public:
  /// States per second sent by the owner.
  float sendRate = 15;
  /// How far behind the newest state remote copies show; about two send intervals.
  float interpolationDelay = 0.15f;

  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;
  void OnStateReceived(const StateUpdate& state, int sender) override;

 private:
  struct Snapshot {
    double time;
    Vec3 position;
    Quat rotation;
  };
  NetworkView* View() const;
  void SendIfDue();
  void ShowInterpolated();

  float sinceSend_ = 0;
  bool sentOnce_ = false;
  Vec3 sentPosition_;
  Quat sentRotation_;
  std::vector<Snapshot> snapshots_;  // oldest first, at most a few
  double playback_ = -1;             // the sender's clock as shown here
};

}  // namespace hb::net
