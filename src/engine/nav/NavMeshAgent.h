#pragma once
// Moves its object along the navigation mesh towards a destination: each frame it follows the
// Detour straight path at its speed (accelerating, braking at the end, turning at angularSpeed)
// and never leaves the mesh. Agents do not avoid each other.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/nav/Navigation.h"

namespace hb {

class NavMeshAgent : public Behaviour {
  HB_COMPONENT(NavMeshAgent)
 public:
  /// Asks for a path; it is computed in the agent's next update (pathPending until then, one
  /// frame at most). Off-mesh destinations go to the nearest mesh point; unreachable ones to the
  /// closest reachable point. False when there is no mesh.
  bool SetDestination(Vec3 target);
  /// The requested destination, or once planned the point the path really ends at.
  Vec3 destination() const { return destination_; }
  void ResetPath();
  /// Jumps to the mesh point nearest `point` and drops the path; false if the mesh is not near.
  bool Warp(Vec3 point);

  float speed() const { return speed_; }
  void SetSpeed(float s) { speed_ = s; }
  /// Degrees per second.
  float angularSpeed() const { return angularSpeed_; }
  void SetAngularSpeed(float s) { angularSpeed_ = s; }
  float acceleration() const { return acceleration_; }
  void SetAcceleration(float a) { acceleration_ = a; }
  float stoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float d) { stoppingDistance_ = d; }
  /// Slow down so as to stop at the destination rather than overshoot it.
  bool autoBraking() const { return autoBraking_; }
  void SetAutoBraking(bool on) { autoBraking_ = on; }
  bool updateRotation() const { return updateRotation_; }
  void SetUpdateRotation(bool on) { updateRotation_ = on; }
  bool isStopped() const { return isStopped_; }
  /// A stopped agent keeps its path but does not move.
  void SetStopped(bool on) { isStopped_ = on; }

  bool pathPending() const { return pathPending_; }
  bool hasPath() const { return hasPath_; }
  NavMeshPathStatus pathStatus() const { return pathStatus_; }
  /// Along the path. While a path is pending: the straight distance to the requested destination;
  /// without a path: 0.
  float remainingDistance() const;
  Vec3 velocity() const { return velocity_; }
  bool isOnNavMesh() const { return poly_ != 0; }
  /// The path's corners from the agent's position to its end, as of its last update.
  const std::vector<Vec3>& corners() const { return corners_; }

  void OnEnable() override;
  void Update() override;

 private:
  bool AttachToMesh(Vec3 near);
  void Plan();
  void Steer(float dt);
  void Face(Vec3 direction, float dt);
  void Stop();

  float speed_ = 3.5f;
  float angularSpeed_ = 120.0f;
  float acceleration_ = 8.0f;
  float stoppingDistance_ = 0.0f;
  bool autoBraking_ = true;
  bool updateRotation_ = true;
  bool isStopped_ = false;

  bool pathPending_ = false;
  bool hasPath_ = false;
  NavMeshPathStatus pathStatus_ = NavMeshPathStatus::Invalid;
  Vec3 requested_;
  Vec3 destination_;
  float remaining_ = 0;
  Vec3 velocity_;
  std::vector<Vec3> corners_;

  // Where the agent stands on the mesh.
  NavPolyRef poly_ = 0;
  uint64_t meshGeneration_ = 0;
  Vec3 position_;
  std::vector<NavPolyRef> corridor_;
  bool warnedOffMesh_ = false;
};

}  // namespace hb
