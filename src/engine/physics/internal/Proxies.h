#pragma once
// The Bullet-side records of colliders and rigid bodies.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/physics/internal/PoseChain.h"

namespace hb {

class Collider;
class Joint;
class Rigidbody;
struct BodyProxy;

/// Broadphase groups. Queries look at collider objects only; bodies exist for the simulation.
enum ProxyGroup : int {
  kGroupSolid = 1,      // non-trigger collider without a body: level, doors, props
  kGroupBody = 2,       // a rigid body's compound (simulation only)
  kGroupCharacter = 4,  // character capsules
  kGroupTrigger = 8,    // trigger volumes
  kGroupBodyPart = 16,  // a body's collider, kept for queries and trigger tests
};

/// btCollisionObject user index: which record the user pointer leads to.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

class GameObject;
class Transform;

struct ColliderProxy {
  // Looked at before every query: the transform, and the pose and shape last given to Bullet,
  // kept together at the front.
  const Transform* transform = nullptr;
  Vec3 pos, scale;
  Quat rot;
  bool reshape = false;  // the collider's shape changed since it was built
  bool poseKnown = false;
  PoseChain chain;  // a child's: the local poses its pose was last composed from

  Collider* collider = nullptr;
  const GameObject* owner = nullptr;
  uint64_t serial = 0;  // registration order: deterministic trigger order
  btCollisionObject object;
  std::unique_ptr<btCollisionShape> shape;
  // Triangle data of a mesh collider, scaled; the shape points into it.
  std::vector<float> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;

  BodyProxy* body = nullptr;  // the rigid body this collider is part of
  bool active = false;        // enabled on an active object: wants to be in the scene
  bool inWorld = false;
  bool moving = false;        // listed for a pose check before every query and step
  bool lateTrigger = false;   // a moving trigger no body carries: checked only before what sees triggers
  bool character = false;
  bool scheduled = false;         // waiting to (re-)enter the scene at the next sync
  size_t raySlot = 0;             // place in the ray index's list of static or moving colliders
  size_t slot = 0;                // place in the scene's list of colliders
  int group = 0;
  double volume = 0;  // for the body's mass distribution
};

struct BodyProxy {
  Rigidbody* rb = nullptr;
  uint64_t serial = 0;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btSphereShape> placeholder;  // for a body without colliders
  std::vector<ColliderProxy*> parts;
  std::vector<btTransform> partLocal;  // each part relative to the object, when built
  btTransform principal = btTransform::getIdentity();  // centre of mass relative to the object
  btVector3 inertia{0, 0, 0};
  bool active = false;
  bool inWorld = false;
  bool shapeDirty = true;
  bool modeDirty = true;
  // The object's pose last read or written, and the local poses it was last composed from.
  bool poseKnown = false;
  Vec3 pos;
  Quat rot;
  PoseChain chain;
};

struct JointProxy {
  Joint* joint = nullptr;
  bool active = false;
  // The constraint in the simulation, and the two bodies it holds.
  std::unique_ptr<btConeTwistConstraint> constraint;
  BodyProxy* a = nullptr;
  BodyProxy* b = nullptr;
  // The joint's frame in each object's space, taken from the poses of the first hold.
  bool restKnown = false;
  btTransform restA, restB;
};

}  // namespace hb
