#pragma once
// The Bullet world behind PhysicsWorld: one btDiscreteDynamicsWorld holding a collision object
// per live collider (queries, trigger tests, the level for the simulation) and a btRigidBody per
// live rigid body (simulation only). Poses are pulled from transforms before every step and
// query; simulated bodies push theirs back after each step.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/CharacterController.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/internal/Proxies.h"
#include "engine/physics/internal/QueryFilter.h"
#include "engine/physics/internal/RayIndex.h"
#include "engine/physics/internal/TriggerTracker.h"

namespace hb {

class World;
class Collider;
class Joint;
class Rigidbody;

struct SweepHit {
  const ColliderProxy* proxy = nullptr;
  float fraction = 1;
  btVector3 point{0, 0, 0};
  btVector3 normal{0, 0, 0};
};

enum class SweepMode {
  /// Game queries: colliders overlapping the shape at its start are skipped.
  SkipStartOverlaps,
  /// Character moves: touching contacts count, but only if the motion goes into them.
  BlockIntoSurfaces,
};

class PhysicsScene {
 public:
  explicit PhysicsScene(World& world);
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  World& world() { return world_; }
  btDiscreteDynamicsWorld& dynamics() { return dynamics_; }

  // Collider lifecycle (from the component's hooks).
  void Register(Collider& c);
  void Activate(Collider& c);
  void Deactivate(Collider& c);
  void Unregister(Collider& c);
  /// Trigger or static flag changed: re-enter the scene.
  void Reinsert(Collider& c);
  void ShapeChanged(Collider& c);

  // Rigid body lifecycle and settings.
  void Register(Rigidbody& rb);
  void Activate(Rigidbody& rb);
  void Deactivate(Rigidbody& rb);
  void Unregister(Rigidbody& rb);
  void BodySettingsChanged(Rigidbody& rb);
  /// The live simulated Bullet body, or null (kinematic, inactive, not yet built).
  btRigidBody* SimulatedBody(const Rigidbody& rb);

  // Joint lifecycle.
  void Register(Joint& j);
  void Activate(Joint& j);
  void Deactivate(Joint& j);
  void Unregister(Joint& j);
  bool JointActing(const Joint& j) const;

  // Frame.
  /// Brings moved colliders and bodies up to date; without triggers, moved triggers that no
  /// body carries wait for the next sync that includes them (a query that sees triggers, a step).
  void Sync(bool withTriggers = true);
  void Step(float dt);
  void SceneUnloading();
  void SceneActivated();
  Vec3 gravity() const;
  void SetGravity(Vec3 g);

  // Queries (no sync: callers sync first).
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter, RaycastHit& hit);
  bool Sweep(const btConvexShape& shape, const btVector3& from, const btVector3& to, const QueryFilter& filter,
             SweepMode mode, SweepHit& hit);
  /// Deepest penetration of the object (at its current world transform) into accepted colliders.
  bool DeepestPenetration(btCollisionObject& object, const QueryFilter& filter, btVector3& pushOut, float& depth);
  /// Whether two collider objects overlap or touch.
  bool Overlaps(ColliderProxy& a, ColliderProxy& b);

  CollisionFlags MoveCharacter(CharacterController& cc, Vec3 delta, Vec3& velocity);

  // For the trigger tracker.
  const std::vector<ColliderProxy*>& triggerProxies() const { return triggerList_; }
  /// Live colliders that were part of a rigid body or a character capsule when they entered:
  /// those a trigger can meet.
  const std::vector<ColliderProxy*>& trackedProxies() const { return trackedList_; }

 private:
  class PairFilter : public btOverlapFilterCallback {
   public:
    explicit PairFilter(World& w) : world_(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
   private:
    World& world_;
  };

  void ProcessPending();
  void Insert(ColliderProxy& p);
  void Remove(ColliderProxy& p);
  bool BuildShape(ColliderProxy& p);
  void PlaceObject(ColliderProxy& p);
  /// After moving a live collider's object: its boxes in the broadphase and the ray index.
  void Refit(ColliderProxy& p);
  static bool Unmoved(const ColliderProxy& p);
  void SyncCollider(ColliderProxy& p);
  struct Mover;
  void SyncMovers(std::vector<Mover>& movers);
  void RebuildBody(BodyProxy& b);
  void SyncBody(BodyProxy& b);
  void WriteBackBodies();
  void SaveVelocities(BodyProxy& b);
  void WakeBodies();
  void Schedule(ColliderProxy& p);
  void ScheduleSubtree(Rigidbody& rb);
  BodyProxy* ResolveBody(const ColliderProxy& p) const;
  /// Takes every constraint holding `b` out of the simulation (before the body leaves it).
  void DetachJoints(const BodyProxy& b);
  void Detach(JointProxy& j);
  /// Puts back the joints whose two bodies are live and not both kinematic.
  void AttachJoints();
  void Attach(JointProxy& j);

  World& world_;
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  PairFilter filter_;
  btDiscreteDynamicsWorld dynamics_;

  std::vector<std::unique_ptr<ColliderProxy>> colliders_;
  std::vector<std::unique_ptr<BodyProxy>> bodies_;
  // Colliders whose pose is checked before every query and step, with their transforms at hand;
  // triggers that no body carries only before what can meet them.
  struct Mover {
    ColliderProxy* proxy;
    const Transform* transform;
  };
  std::vector<Mover> moving_;
  std::vector<Mover> movingTriggers_;
  std::vector<ColliderProxy*> triggerList_;
  std::vector<ColliderProxy*> trackedList_;
  std::vector<BodyProxy*> activeBodies_;
  std::vector<std::unique_ptr<JointProxy>> joints_;
  bool jointsDirty_ = false;  // a body or joint changed since the joints were last put back
  std::vector<ColliderProxy*> pending_;
  std::vector<BodyProxy*> pendingBodies_;
  // Shapes replaced during a sync stay alive until its end: compounds may still point at them.
  std::vector<std::unique_ptr<btCollisionShape>> graveyard_;
  uint64_t serial_ = 0;
  RayIndex rays_;
  TriggerTracker triggers_;
};

}  // namespace hb
