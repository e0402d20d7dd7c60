/*
 * Walks an object over the navigation mesh. SetDestination only records a request; Update then
 * checks the agent's footing, attaches it if needed, plans a pending path and steers one step.
 * poly_, position_ and corridor_ describe the same spot on one bake of the mesh, so they are
 * renewed together when the mesh or the object changes. position_ mirrors the transform, and a gap
 * between them is read as an outside move.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/nav/internal/DetourMesh.h"

namespace hb {

namespace {

// Closer than this to the end counts as there.
constexpr float kArrived = 0.01f;

// Sums the segments from corner `from` to the end; 0 when no segment is left.
float Length(const std::vector<Vec3>& corners, size_t from) {
  float sum = 0;
  for (size_t i = from + 1; i < corners.size(); ++i) sum += Distance(corners[i - 1], corners[i]);
  return sum;
}

}  // namespace

bool NavMeshAgent::SetDestination(Vec3 target) {
  if (!world().navigation().hasMesh()) return false;
  requested_ = destination_ = target;
  // An existing path stays in place until Plan replaces it.
  pathPending_ = true;
  return true;
}

void NavMeshAgent::ResetPath() {
  pathPending_ = hasPath_ = false;
  pathStatus_ = NavMeshPathStatus::Invalid;
  corridor_.clear();
  corners_.clear();
  remaining_ = 0;
}

bool NavMeshAgent::Warp(Vec3 point) {
  ResetPath();
  Stop();
  // Clearing poly_ first leaves the agent off the mesh if attaching fails.
  poly_ = 0;
  return world().navigation().mesh() && AttachToMesh(point);
}

float NavMeshAgent::remainingDistance() const {
  if (pathPending_) return Distance(transform().position(), requested_);
  return hasPath_ ? remaining_ : 0.0f;
}

void NavMeshAgent::OnEnable() {
  poly_ = 0;  // re-attach where the object now is
  Stop();
}

void NavMeshAgent::Stop() { velocity_ = Vec3(); }

bool NavMeshAgent::AttachToMesh(Vec3 near) {
  Navigation& nav = world().navigation();
  Vec3 on;
  NavPolyRef ref = nav.mesh()->Standing(near, on);
  if (!ref) {
    // Warns once per spell off the mesh, since Update retries every frame; a successful attach
    // re-arms it.
    if (!warnedOffMesh_) world().log().Warn("NavMeshAgent " + name() + " is not on the navigation mesh");
    warnedOffMesh_ = true;
    return false;
  }
  warnedOffMesh_ = false;
  poly_ = ref;
  // Polygon references belong to one bake, so the generation is stored with them for Update to
  // compare.
  meshGeneration_ = nav.generation();
  position_ = on;
  transform().SetPosition(on);
  return true;
}

void NavMeshAgent::Update() {
  Navigation& nav = world().navigation();
  if (!nav.mesh()) {
    poly_ = 0;
    Stop();
    return;
  }
  bool lost = meshGeneration_ != nav.generation() ||                       // re-baked
              (poly_ && Distance(transform().position(), position_) > 1e-3f);  // moved by hand
  if (lost) {
    poly_ = 0;
    // requested_ still holds the original target, so the new plan aims there and not at the old
    // path's end.
    if (hasPath_) pathPending_ = true;  // plan again from where it is
    hasPath_ = false;
    corridor_.clear();
  }
  // A failed attach leaves pathPending_ set, so the request survives until the agent is on the
  // mesh again.
  if (!poly_ && !AttachToMesh(transform().position())) {
    Stop();
    return;
  }
  if (pathPending_) Plan();
  if (!hasPath_ || isStopped_) {
    Stop();
    return;
  }
  Steer(world().time().deltaTime);
}

void NavMeshAgent::Plan() {
  pathPending_ = false;
  DetourMesh& mesh = *world().navigation().mesh();
  DetourMesh::Route route = mesh.Plan(poly_, position_, requested_, Navigation::kDestinationSearch, corridor_);
  pathStatus_ = route.status;
  hasPath_ = route.status != NavMeshPathStatus::Invalid;
  if (!hasPath_) {
    corners_.clear();
    remaining_ = 0;
    return;
  }
  // The route may end short of the request, so steering uses its real end.
  destination_ = route.end;
  mesh.StraightPath(position_, destination_, corridor_, corners_);
  remaining_ = Length(corners_, 0);
}

void NavMeshAgent::Steer(float dt) {
  DetourMesh& mesh = *world().navigation().mesh();
  // Recomputed each step because position_ and corridor_ have moved; corners_[0] is the agent,
  // corners_[1] the next turn.
  mesh.StraightPath(position_, destination_, corridor_, corners_);
  remaining_ = Length(corners_, 0);
  if (corners_.size() < 2 || remaining_ <= std::max(stoppingDistance_, kArrived) || dt <= 0) {
    Stop();
    return;
  }
  Vec3 next = corners_[1];
  Vec3 toNext = next - position_;
  float gap = toNext.Magnitude();
  Vec3 dir = toNext / std::max(gap, 1e-6f);

  // Speed along the path: accelerate towards `speed`, brake so as to stop at the end.
  float top = speed_;
  // From v * v = 2 * a * d: at the default speed 3.5 and acceleration 8, braking starts 12.25 / 16
  // = 0.77 before the stopping distance.
  if (autoBraking_ && acceleration_ > 0)
    top = std::min(top, std::sqrt(2 * acceleration_ * std::max(remaining_ - stoppingDistance_, 0.0f)));
  float now = velocity_.Magnitude();
  // Zero or negative acceleration means the top speed applies at once.
  now = acceleration_ > 0 ? MoveTowards(now, top, acceleration_ * dt) : top;
  float stepLength = std::min(now * dt, gap);  // never past a corner

  Vec3 moved;
  std::vector<NavPolyRef> visited;
  NavPolyRef ref = mesh.MoveAlong(poly_, position_, position_ + dir * stepLength, moved, visited);
  if (!ref) {
    Stop();
    return;
  }
  // Brings the corridor in line with the polygons just crossed, so the next StraightPath starts
  // from the agent's polygon.
  DetourMesh::AdvanceCorridor(corridor_, visited);
  if (float y; mesh.Height(ref, moved, y)) moved.y = y;
  poly_ = ref;
  // Taken from the distance really covered, so an agent held back by an edge loses speed.
  velocity_ = (moved - position_) / dt;
  position_ = moved;
  transform().SetPosition(moved);
  if (updateRotation_) Face(velocity_, dt);
  remaining_ = Distance(position_, next) + Length(corners_, 1);
}

void NavMeshAgent::Face(Vec3 direction, float dt) {
  // Only heading counts, so slopes do not tilt the agent; below 0.001 units per second it keeps
  // its facing.
  Vec3 flat{direction.x, 0, direction.z};
  if (flat.SqrMagnitude() < 1e-6f) return;
  Quat target = Quat::LookRotation(flat);
  transform().SetRotation(RotateTowards(transform().rotation(), target, angularSpeed_ * dt));
}

}  // namespace hb
