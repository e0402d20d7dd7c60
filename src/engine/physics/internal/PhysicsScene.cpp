#include "engine/physics/internal/PhysicsScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ShapeBuilder.h"

namespace hb {

namespace {

int SimulationMask(int group) {
  switch (group) {
    case kGroupSolid:
    case kGroupCharacter: return kGroupBody;
    case kGroupBody: return kGroupSolid | kGroupBody | kGroupCharacter;
    default: return 0;  // triggers and body parts never take part in the simulation
  }
}

template <typename T>
void EraseValue(std::vector<T*>& v, const T* value) {
  v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

int LayerOf(const btCollisionObject* o) {
  if (o->getUserIndex() == kColliderObject)
    return static_cast<const ColliderProxy*>(o->getUserPointer())->collider->gameObject().layer();
  return static_cast<const BodyProxy*>(o->getUserPointer())->rb->gameObject().layer();
}

// Bullet's damping scales velocity by (1 - d) per second; drag removes `drag` of it per second
// for small steps, so (1 - d) = exp(-drag).
float DampingFromDrag(float drag) { return 1.0f - std::exp(-std::max(drag, 0.0f)); }

}  // namespace

bool PhysicsScene::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
    return false;
  auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
  auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
  if (oa->isStaticOrKinematicObject() && ob->isStaticOrKinematicObject()) return false;
  return world_.layers().Collides(LayerOf(oa), LayerOf(ob));
}

PhysicsScene::PhysicsScene(World& world)
    : world_(world),
      dispatcher_(&config_),
      filter_(world),
      dynamics_(&dispatcher_, &broadphase_, &solver_, &config_),
      triggers_(*this) {
  dynamics_.setGravity(btVector3(0, -9.81f, 0));
  // Objects we move are updated by hand; Bullet only refreshes the active ones itself.
  dynamics_.setForceUpdateAllAabbs(false);
  broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
}

PhysicsScene::~PhysicsScene() {
  for (auto& j : joints_) {
    if (j->constraint) dynamics_.removeConstraint(j->constraint.get());
    j->joint->proxy_ = nullptr;
  }
  for (auto& b : bodies_)
    if (b->inWorld) dynamics_.removeRigidBody(b->body.get());
  for (auto& p : colliders_) {
    if (p->inWorld) dynamics_.removeCollisionObject(&p->object);
    if (p->collider) p->collider->proxy_ = nullptr;
  }
  for (auto& b : bodies_)
    if (b->rb) b->rb->proxy_ = nullptr;
}

// ---- colliders ----

void PhysicsScene::Register(Collider& c) {
  if (c.proxy_) return;
  auto p = std::make_unique<ColliderProxy>();
  p->collider = &c;
  p->owner = &c.gameObject();
  p->transform = &c.gameObject().transform();
  p->serial = ++serial_;
  p->character = dynamic_cast<CharacterController*>(&c) != nullptr;
  p->object.setUserIndex(kColliderObject);
  p->object.setUserPointer(p.get());
  c.proxy_ = p.get();
  p->slot = colliders_.size();
  colliders_.push_back(std::move(p));
}

void PhysicsScene::Activate(Collider& c) {
  if (!c.proxy_) Register(c);
  c.proxy_->active = true;
  Schedule(*c.proxy_);
}

void PhysicsScene::Deactivate(Collider& c) {
  ColliderProxy* p = c.proxy_;
  if (!p || !p->active) return;
  p->active = false;  // a pending entry is skipped when inactive
  if (p->inWorld) Remove(*p);
  triggers_.ColliderLeft(*p);
}

void PhysicsScene::Unregister(Collider& c) {
  ColliderProxy* p = c.proxy_;
  if (!p) return;
  Deactivate(c);
  triggers_.ColliderLeft(*p);
  c.proxy_ = nullptr;
  if (p->scheduled) EraseValue(pending_, p);
  // A body's compound may still point at the shape until the next sync rebuilds it.
  graveyard_.push_back(std::move(p->shape));
  size_t slot = p->slot;
  colliders_[slot] = std::move(colliders_.back());
  colliders_[slot]->slot = slot;
  colliders_.pop_back();
}

void PhysicsScene::Reinsert(Collider& c) {
  if (c.proxy_ && c.proxy_->active) Schedule(*c.proxy_);
}

void PhysicsScene::ShapeChanged(Collider& c) {
  ColliderProxy* p = c.proxy_;
  if (!p) return;
  p->reshape = true;  // a moving collider rebuilds it at its next pose check
  // Static colliders are not looked at again unasked; one that is out waits for a usable shape.
  if (p->active && (!p->moving || !p->inWorld)) Schedule(*p);
}

void PhysicsScene::Schedule(ColliderProxy& p) {
  if (p.scheduled) return;
  p.scheduled = true;
  pending_.push_back(&p);
}

BodyProxy* PhysicsScene::ResolveBody(const ColliderProxy& p) const {
  if (p.character) return nullptr;
  Rigidbody* rb = p.collider->gameObject().GetComponentInParent<Rigidbody>();
  return rb && rb->proxy_ && rb->proxy_->active ? rb->proxy_ : nullptr;
}

void PhysicsScene::Insert(ColliderProxy& p) {
  if (p.inWorld) Remove(p);
  p.body = ResolveBody(p);
  p.reshape = false;
  const Transform& t = p.collider->transform();
  p.pos = t.position();
  p.rot = t.rotation();
  p.scale = t.lossyScale();
  p.poseKnown = true;
  p.chain.Forget();
  if (!BuildShape(p)) return;  // an empty mesh has nothing to collide with
  const Collider& c = *p.collider;
  if (p.character) p.group = kGroupCharacter;
  else if (c.isTrigger()) p.group = kGroupTrigger;
  else if (p.body) p.group = kGroupBodyPart;
  else p.group = kGroupSolid;

  bool isStatic = p.group == kGroupSolid && c.isStatic();
  int flags = isStatic ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
  if (p.group == kGroupTrigger || p.group == kGroupBodyPart) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  p.object.setCollisionFlags(flags);
  // Moving solids and characters must stay active so they wake bodies they push.
  bool pushes = !isStatic && (p.group == kGroupSolid || p.group == kGroupCharacter);
  p.object.forceActivationState(pushes ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  PlaceObject(p);
  dynamics_.addCollisionObject(&p.object, p.group, SimulationMask(p.group));
  p.inWorld = true;
  p.moving = !isStatic;
  rays_.Add(p);
  p.lateTrigger = p.moving && p.group == kGroupTrigger && !p.body;
  if (p.moving) (p.lateTrigger ? movingTriggers_ : moving_).push_back({&p, p.transform});
  if (p.group == kGroupTrigger) triggerList_.push_back(&p);
  if (p.body || p.character) trackedList_.push_back(&p);
  if (p.group == kGroupBodyPart) {
    p.body->parts.push_back(&p);
    p.body->shapeDirty = true;
  }
}

void PhysicsScene::Remove(ColliderProxy& p) {
  rays_.Remove(p);
  dynamics_.removeCollisionObject(&p.object);
  p.inWorld = false;
  if (p.moving) {
    std::vector<Mover>& movers = p.lateTrigger ? movingTriggers_ : moving_;
    movers.erase(std::find_if(movers.begin(), movers.end(), [&](const Mover& m) { return m.proxy == &p; }));
  }
  p.moving = false;
  if (p.group == kGroupTrigger) EraseValue(triggerList_, &p);
  EraseValue(trackedList_, &p);
  if (p.body) {
    EraseValue(p.body->parts, &p);
    p.body->shapeDirty = true;
  }
  if (p.group == kGroupSolid) WakeBodies();  // something may have rested on it
}

bool PhysicsScene::BuildShape(ColliderProxy& p) {
  if (p.shape) graveyard_.push_back(std::move(p.shape));
  ShapeBuild built = BuildCollisionShape(p.collider->shape(), p.scale, p.meshVertices, p.meshIndices);
  p.shape = std::move(built.shape);
  p.meshArray = std::move(built.meshArray);
  p.volume = built.volume;
  if (!p.shape) return false;
  p.object.setCollisionShape(p.shape.get());
  return true;
}

void PhysicsScene::PlaceObject(ColliderProxy& p) {
  ColliderShape s = p.collider->shape();
  Vec3 center = p.pos + p.rot * Scale(p.scale, s.center);
  p.object.setWorldTransform(MakeTransform(center, s.upright ? Quat::Identity() : p.rot));
}

void PhysicsScene::SyncCollider(ColliderProxy& p) {
  const Transform& t = *p.transform;
  Vec3 pos, scale;
  Quat rot;
  if (!t.parent()) {  // a root's local pose is its world pose: no need to compose
    pos = t.localPosition();
    rot = t.localRotation();
    scale = t.localScale();
  } else {
    pos = t.position();
    rot = t.rotation();
    scale = t.lossyScale();
  }
  bool shapeChanged = p.reshape || !(scale == p.scale);
  if (t.parent()) p.chain.Record(t);  // what this pose was composed from
  if (!shapeChanged && pos == p.pos && rot == p.rot) return;
  p.pos = pos;
  p.rot = rot;
  p.scale = scale;
  if (shapeChanged) {
    p.reshape = false;
    if (!BuildShape(p)) {
      Remove(p);
      Schedule(p);  // retried when the shape has something in it again
      return;
    }
    // Cached pair algorithms belong to the old shape.
    broadphase_.getOverlappingPairCache()->cleanProxyFromPairs(p.object.getBroadphaseHandle(), &dispatcher_);
    if (p.body) p.body->shapeDirty = true;
  }
  PlaceObject(p);
  Refit(p);
  if (p.body && &p.collider->gameObject() != &p.body->rb->gameObject()) p.body->shapeDirty = true;
}

void PhysicsScene::Refit(ColliderProxy& p) {
  dynamics_.updateSingleAabb(&p.object);
  rays_.Moved(p);
}

// ---- rigid bodies ----

void PhysicsScene::Register(Rigidbody& rb) {
  if (rb.proxy_) return;
  auto b = std::make_unique<BodyProxy>();
  b->rb = &rb;
  b->serial = ++serial_;
  b->placeholder = std::make_unique<btSphereShape>(0.05f);
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b->placeholder.get());
  b->body = std::make_unique<btRigidBody>(info);
  b->body->setUserIndex(kBodyObject);
  b->body->setUserPointer(b.get());
  rb.proxy_ = b.get();
  bodies_.push_back(std::move(b));
}

void PhysicsScene::Activate(Rigidbody& rb) {
  if (!rb.proxy_) Register(rb);
  BodyProxy& b = *rb.proxy_;
  if (b.active) return;
  b.active = true;
  b.shapeDirty = b.modeDirty = true;
  b.poseKnown = false;
  activeBodies_.push_back(&b);
  ScheduleSubtree(rb);  // its colliders become its parts
}

void PhysicsScene::Deactivate(Rigidbody& rb) {
  BodyProxy* b = rb.proxy_;
  if (!b || !b->active) return;
  SaveVelocities(*b);
  DetachJoints(*b);
  if (b->inWorld) dynamics_.removeRigidBody(b->body.get());
  b->inWorld = false;
  b->active = false;
  EraseValue(activeBodies_, b);
  // Colliders that stay live become plain colliders (or parts of an outer body).
  for (auto& p : colliders_)
    if (p->body == b) {
      p->body = nullptr;
      if (p->active) Schedule(*p);
    }
  b->parts.clear();
}

void PhysicsScene::Unregister(Rigidbody& rb) {
  BodyProxy* b = rb.proxy_;
  if (!b) return;
  Deactivate(rb);
  rb.proxy_ = nullptr;
  EraseValue(pendingBodies_, b);
  auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](auto& u) { return u.get() == b; });
  if (it != bodies_.end()) bodies_.erase(it);
}

void PhysicsScene::BodySettingsChanged(Rigidbody& rb) {
  if (rb.proxy_ && rb.proxy_->active) rb.proxy_->modeDirty = true;
}

btRigidBody* PhysicsScene::SimulatedBody(const Rigidbody& rb) {
  BodyProxy* b = rb.proxy_;
  if (!b || !b->active || rb.isKinematic()) return nullptr;
  // Just switched to simulated (or just enabled): build it now so a force in the same frame lands.
  if (!b->inWorld || b->modeDirty || b->shapeDirty) Sync();
  return b->inWorld && !b->body->isStaticOrKinematicObject() ? b->body.get() : nullptr;
}

void PhysicsScene::ScheduleSubtree(Rigidbody& rb) {
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>())
    if (c->proxy_ && c->proxy_->active) Schedule(*c->proxy_);
}

void PhysicsScene::SaveVelocities(BodyProxy& b) {
  if (!b.inWorld || b.body->isStaticOrKinematicObject()) return;
  b.rb->velocity_ = FromBt(b.body->getLinearVelocity());
  b.rb->angularVelocity_ = FromBt(b.body->getAngularVelocity());
}

void PhysicsScene::RebuildBody(BodyProxy& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  SaveVelocities(b);
  DetachJoints(b);
  if (b.inWorld) dynamics_.removeRigidBody(&body);
  b.inWorld = false;

  const Transform& t = rb.transform();
  b.pos = t.position();
  b.rot = t.rotation();
  b.poseKnown = true;
  b.chain.Forget();
  btTransform objectWorld = MakeTransform(b.pos, b.rot);
  btTransform toObject = objectWorld.inverse();

  if (b.compound) graveyard_.push_back(std::move(b.compound));
  float mass = std::max(rb.mass_, 1e-4f);
  std::vector<ColliderProxy*> parts;
  for (ColliderProxy* p : b.parts)  // meshes are level geometry only
    if (p->shape && p->shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) parts.push_back(p);

  int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (parts.empty()) {
    body.setCollisionShape(b.placeholder.get());
    b.principal.setIdentity();
    b.inertia = btVector3(1, 1, 1) * (mass * 0.01f);
    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;  // falls, touches nothing
  } else if (parts.size() == 1) {
    // One collider: the body uses its shape directly (Bullet's swept tests need a convex shape).
    ColliderProxy& only = *parts.front();
    b.principal = toObject * only.object.getWorldTransform();
    only.shape->calculateLocalInertia(mass, b.inertia);
    body.setCollisionShape(only.shape.get());
  } else {
    b.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(parts.size()));
    double totalVolume = 0;
    for (ColliderProxy* p : parts) totalVolume += p->volume;
    std::vector<btScalar> masses;
    for (ColliderProxy* p : parts) {
      b.compound->addChildShape(toObject * p->object.getWorldTransform(), p->shape.get());
      masses.push_back(totalVolume > 0 ? static_cast<btScalar>(mass * p->volume / totalVolume) : mass / parts.size());
    }
    b.compound->calculatePrincipalAxisTransform(masses.data(), b.principal, b.inertia);
    // Children relative to the centre of mass.
    btTransform fromPrincipal = b.principal.inverse();
    for (int i = 0; i < b.compound->getNumChildShapes(); ++i)
      b.compound->updateChildTransform(i, fromPrincipal * b.compound->getChildTransform(i), false);
    b.compound->recalculateLocalAabb();
    body.setCollisionShape(b.compound.get());
  }

  bool kinematic = rb.isKinematic_;
  if (kinematic) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.setMassProps(0, btVector3(0, 0, 0));
    // A held body that stays put falls asleep like any other, so Bullet stops refreshing its box
    // and motion every step; moving it wakes it (SyncBody).
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
  } else {
    body.setCollisionFlags(flags);
    body.setMassProps(mass, b.inertia);
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
  }
  body.updateInertiaTensor();
  body.setFlags(rb.useGravity_ ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body.setDamping(DampingFromDrag(rb.drag_), DampingFromDrag(rb.angularDrag_));

  btTransform bodyWorld = objectWorld * b.principal;
  body.setWorldTransform(bodyWorld);
  body.setInterpolationWorldTransform(bodyWorld);
  if (rb.collisionDetection_ == CollisionDetection::Continuous && !parts.empty()) {
    btVector3 lo, hi;
    body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 half = (hi - lo) * 0.5f;
    float smallest = std::min({half.x(), half.y(), half.z()});
    body.setCcdMotionThreshold(smallest * 0.5f);
    body.setCcdSweptSphereRadius(smallest * 0.8f);
  } else {
    body.setCcdMotionThreshold(0);
  }
  dynamics_.addRigidBody(&body, kGroupBody, SimulationMask(kGroupBody));
  body.setGravity(rb.useGravity_ ? dynamics_.getGravity() : btVector3(0, 0, 0));
  if (!kinematic) {
    body.setLinearVelocity(ToBt(rb.velocity_));
    body.setAngularVelocity(ToBt(rb.angularVelocity_));
    body.activate(true);
  }
  body.clearForces();
  b.inWorld = true;
  b.shapeDirty = b.modeDirty = false;
}

void PhysicsScene::SyncBody(BodyProxy& b) {
  const Transform& t = b.rb->transform();
  if (b.poseKnown && b.chain.Same(t)) return;
  Vec3 pos = t.position();
  Quat rot = t.rotation();
  b.chain.Record(t);
  if (b.poseKnown && pos == b.pos && rot == b.rot) return;
  b.pos = pos;
  b.rot = rot;
  b.poseKnown = true;
  btTransform bodyWorld = MakeTransform(pos, rot) * b.principal;
  b.body->setWorldTransform(bodyWorld);
  b.body->setInterpolationWorldTransform(bodyWorld);
  b.body->activate(true);  // moved by hand
  dynamics_.updateSingleAabb(b.body.get());
}

void PhysicsScene::WriteBackBodies() {
  for (BodyProxy* b : activeBodies_) {
    if (!b->inWorld || b->body->isStaticOrKinematicObject() || !b->body->isActive()) continue;
    btTransform objectWorld = b->body->getWorldTransform() * b->principal.inverse();
    Transform& t = b->rb->transform();
    t.SetPositionAndRotation(FromBt(objectWorld.getOrigin()), FromBt(objectWorld.getRotation()));
    b->pos = t.position();
    b->rot = t.rotation();
  }
}

void PhysicsScene::WakeBodies() {
  for (BodyProxy* b : activeBodies_)
    if (b->inWorld && !b->body->isStaticOrKinematicObject()) b->body->activate(true);
}

// ---- joints ----

void PhysicsScene::Register(Joint& j) {
  if (j.proxy_) return;
  auto p = std::make_unique<JointProxy>();
  p->joint = &j;
  j.proxy_ = p.get();
  joints_.push_back(std::move(p));
}

void PhysicsScene::Activate(Joint& j) {
  if (!j.proxy_) Register(j);
  j.proxy_->active = true;
  jointsDirty_ = true;
}

void PhysicsScene::Deactivate(Joint& j) {
  if (!j.proxy_) return;
  Detach(*j.proxy_);
  j.proxy_->active = false;
}

void PhysicsScene::Unregister(Joint& j) {
  JointProxy* p = j.proxy_;
  if (!p) return;
  Detach(*p);
  j.proxy_ = nullptr;
  auto it = std::find_if(joints_.begin(), joints_.end(), [&](auto& u) { return u.get() == p; });
  if (it != joints_.end()) joints_.erase(it);
}

bool PhysicsScene::JointActing(const Joint& j) const { return j.proxy_ && j.proxy_->constraint; }

void PhysicsScene::Detach(JointProxy& j) {
  if (!j.constraint) return;
  // A body that rested in the joint's hold would otherwise sleep on in mid-air.
  for (BodyProxy* b : {j.a, j.b})
    if (!b->body->isStaticOrKinematicObject()) b->body->activate(true);
  dynamics_.removeConstraint(j.constraint.get());
  j.constraint.reset();
  j.a = j.b = nullptr;
}

void PhysicsScene::DetachJoints(const BodyProxy& b) {
  for (auto& j : joints_)
    if (j->a == &b || j->b == &b) Detach(*j);
  jointsDirty_ = true;
}

void PhysicsScene::AttachJoints() {
  jointsDirty_ = false;
  for (auto& j : joints_)
    if (j->active && !j->constraint) Attach(*j);
}

void PhysicsScene::Attach(JointProxy& j) {
  Joint& joint = *j.joint;
  Rigidbody* ra = joint.gameObject().GetComponent<Rigidbody>();
  Rigidbody* rb = joint.connectedBody.get();
  BodyProxy* a = ra ? ra->proxy_ : nullptr;
  BodyProxy* b = rb ? rb->proxy_ : nullptr;
  if (!a || !b || a == b || !a->inWorld || !b->inWorld) return;
  if (a->body->isStaticOrKinematicObject() && b->body->isStaticOrKinematicObject()) return;
  if (!j.restKnown) {
    const Transform& ta = ra->transform();
    btVector3 axis = ToBt(joint.axis);
    btQuaternion turn = axis.fuzzyZero() ? btQuaternion::getIdentity() : shortestArcQuat(btVector3(1, 0, 0), axis.normalized());
    btTransform jointWorld = MakeTransform(ta.TransformPoint(joint.anchor), ta.rotation()) * btTransform(turn);
    j.restA = MakeTransform(ta.position(), ta.rotation()).inverse() * jointWorld;
    j.restB = MakeTransform(rb->transform().position(), rb->transform().rotation()).inverse() * jointWorld;
    j.restKnown = true;
  }
  // Bullet's frames are relative to each body's centre of mass.
  j.constraint = std::make_unique<btConeTwistConstraint>(*a->body, *b->body, a->principal.inverse() * j.restA,
                                                         b->principal.inverse() * j.restB);
  const float toRad = SIMD_PI / 180.0f;
  j.constraint->setLimit(joint.swingLimit * toRad, joint.swingLimit * toRad, joint.twistLimit * toRad);
  dynamics_.addConstraint(j.constraint.get(), true);
  j.a = a;
  j.b = b;
}

// ---- frame ----

void PhysicsScene::ProcessPending() {
  if (pending_.empty()) return;
  std::vector<ColliderProxy*> work;
  work.swap(pending_);
  std::sort(work.begin(), work.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
  for (ColliderProxy* p : work) {
    p->scheduled = false;
    if (p->active) Insert(*p);
  }
}

// A root whose pose is bit for bit the one last given to Bullet has not moved, nor has a child
// whose chain of local poses is the one its pose was last composed from: the common case,
// checked before every query for every moving collider, so it reads no more than it must.
bool PhysicsScene::Unmoved(const ColliderProxy& p) {
  const Transform& t = *p.transform;
  if (p.reshape) return false;
  if (t.parent()) return p.chain.Same(t);
  Vec3 pos = t.localPosition(), scale = t.localScale();
  Quat rot = t.localRotation();
  return (BitDifference(pos, p.pos) | BitDifference(rot, p.rot) | BitDifference(scale, p.scale)) == 0;
}

void PhysicsScene::SyncMovers(std::vector<Mover>& movers) {
  // Proxies and transforms are fetched a few colliders early, neither waiting for the other.
  constexpr size_t kAhead = 4;
  for (size_t i = 0; i < movers.size();) {
    ColliderProxy* p = movers[i].proxy;
    if (i + kAhead < movers.size()) {
      __builtin_prefetch(movers[i + kAhead].proxy);
      __builtin_prefetch(movers[i + kAhead].transform);
    }
    if (!Unmoved(*p)) SyncCollider(*p);
    if (i < movers.size() && movers[i].proxy == p) ++i;  // a collider whose shape emptied left the list
  }
}

void PhysicsScene::Sync(bool withTriggers) {
  ProcessPending();
  SyncMovers(moving_);
  if (withTriggers) SyncMovers(movingTriggers_);
  ProcessPending();  // colliders whose shape emptied or came back
  for (BodyProxy* b : activeBodies_) {
    if (b->shapeDirty || b->modeDirty) RebuildBody(*b);
    else SyncBody(*b);
  }
  if (jointsDirty_) AttachJoints();
  graveyard_.clear();
}

void PhysicsScene::Step(float dt) {
  Sync();
  dynamics_.stepSimulation(dt, 0, dt);
  WriteBackBodies();
  Sync();
  triggers_.Update();
}

void PhysicsScene::SceneUnloading() {
  // The whole scene goes at once: its contacts end without callbacks into half-destroyed objects.
  triggers_.DropAll();
}

void PhysicsScene::SceneActivated() {
  // Static colliders were read when they entered; read them once more now that the scene's
  // builders have placed everything.
  for (auto& p : colliders_)
    if (p->inWorld && !p->moving) Schedule(*p);
}

Vec3 PhysicsScene::gravity() const { return FromBt(dynamics_.getGravity()); }

void PhysicsScene::SetGravity(Vec3 g) { dynamics_.setGravity(ToBt(g)); }

}  // namespace hb
