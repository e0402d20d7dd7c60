#pragma once
// Replicates an object's position and rotation: the view's owner sends them at a steady rate
// (when they changed, and once a second regardless); remote copies show them interpolated a
// short delay behind the sender's clock, so that uneven arrival does not show as jerks. The
// sender's clock is estimated from every arriving state and runs on between them, so a pause
// with only keep-alive states leaves the copy no further behind once movement resumes. Switched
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
  /// How far behind the sender's clock (as it arrives here) remote copies show: a send interval
  /// and a half, so that a state that is a little late still arrives before it is needed.
  float interpolationDelay = 0.12f;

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
  double clockOffset_ = 0;           // the sender's clock minus this world's, as states arrive
  bool hasOffset_ = false;
};

}  // namespace hb::net
