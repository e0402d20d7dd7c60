#include "engine/physics/internal/CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/internal/BulletMath.h"

namespace hb {

namespace {

constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;
constexpr float kTiny = 1e-6f;
// Normals whose up component is below this face downwards: a ceiling.
constexpr float kCeiling = -0.05f;

}  // namespace

CharacterMotor::CharacterMotor(PhysicsScene& scene, ColliderProxy& self, const CharacterController& cc)
    : scene_(scene),
      self_(self),
      shape_(*static_cast<const btConvexShape*>(self.shape.get())),
      skin_(std::max(cc.skinWidth(), 0.001f)),
      cosSlope_(std::cos(Clamp(cc.slopeLimit(), 0.0f, 90.0f) * kDeg2Rad)),
      stepOffset_(std::max(cc.stepOffset(), 0.0f)) {
  filter_.ignore = &self;
  filter_.matrix = &scene.world().layers();
  filter_.layer = cc.gameObject().layer();
}

btVector3 CharacterMotor::Move(const btVector3& start, const btVector3& delta, bool wasGrounded) {
  btVector3 from = Depenetrate(start);
  btVector3 horizontal(delta.x(), 0, delta.z());
  bool stepUp = wasGrounded && stepOffset_ > 0 && horizontal.length2() > kTiny * kTiny;
  Attempt a = Try(from, delta, stepUp);
  // Stepping up only counts if it lands on walkable ground; otherwise a steep slope would be
  // climbed a step at a time.
  if (stepUp && a.landedOnSteep) a = Try(from, delta, false);
  flags_ = a.flags;
  return a.end;
}

CharacterMotor::Attempt CharacterMotor::Try(const btVector3& start, const btVector3& delta, bool stepUp) {
  Attempt out;
  btVector3 pos = start;
  float rise = std::max(delta.y(), 0.0f);
  float fall = std::max(-delta.y(), 0.0f);
  SweepHit hit;
  bool touched = false;

  float up = rise + (stepUp ? stepOffset_ : 0.0f);
  float climbed = 0;
  if (up > 0) {
    climbed = Travel(pos, btVector3(0, 1, 0), up, hit, touched);
    pos += btVector3(0, climbed, 0);
    if (touched) out.flags |= CollisionAbove;
  }
  float stepped = stepUp ? std::max(climbed - rise, 0.0f) : 0.0f;

  pos = Slide(pos, btVector3(delta.x(), 0, delta.z()), out.flags);

  float down = stepped + fall;
  if (down > 0) {
    float dropped = Travel(pos, btVector3(0, -1, 0), down, hit, touched);
    pos -= btVector3(0, dropped, 0);
    if (touched) {
      out.flags |= CollisionBelow;
      out.landedOnSteep = stepped > 0 && !Walkable(hit.normal);
    }
  }
  out.end = pos;
  return out;
}

btVector3 CharacterMotor::Depenetrate(btVector3 pos) {
  btCollisionObject& obj = self_.object;
  btTransform original = obj.getWorldTransform();
  for (int i = 0; i < kDepenetrationIterations; ++i) {
    obj.setWorldTransform(btTransform(btQuaternion::getIdentity(), pos));
    btVector3 push;
    float depth;
    if (!scene_.DeepestPenetration(obj, filter_, push, depth) || depth < 1e-4f) break;
    pos += push * (depth + 1e-3f);
  }
  obj.setWorldTransform(original);
  return pos;
}

float CharacterMotor::Travel(const btVector3& pos, const btVector3& dir, float dist, SweepHit& hit, bool& touched) {
  touched = false;
  if (dist <= kTiny) return 0;
  // Probe one skin further so a surface within the skin counts as touched.
  float reach = dist + skin_;
  if (!scene_.Sweep(shape_, pos, pos + dir * reach, filter_, SweepMode::BlockIntoSurfaces, hit)) return dist;
  touched = true;
  float at = hit.fraction * reach;
  // Keep a skin's gap measured along the surface normal, not along the motion.
  float facing = std::max(-dir.dot(hit.normal), 0.1f);
  return std::clamp(at - skin_ / facing, 0.0f, dist);
}

btVector3 CharacterMotor::Slide(btVector3 pos, const btVector3& move, unsigned& flags) {
  btVector3 remaining = move;
  for (int i = 0; i < kSlideIterations; ++i) {
    float len = remaining.length();
    if (len < kTiny) break;
    btVector3 dir = remaining / len;
    SweepHit hit;
    bool touched;
    float travelled = Travel(pos, dir, len, hit, touched);
    pos += dir * travelled;
    if (!touched) break;
    btVector3 n = hit.normal;
    if (Walkable(n)) flags |= CollisionBelow;
    else if (n.y() < kCeiling) flags |= CollisionAbove;
    else flags |= CollisionSides;
    // Anything that is not walkable ground blocks like an upright wall, so it cannot be climbed.
    if (!Walkable(n)) {
      btVector3 flat(n.x(), 0, n.z());
      if (flat.length2() > 1e-8f) n = flat.normalized();
    }
    remaining = dir * (len - travelled);
    remaining -= n * remaining.dot(n);
    if (remaining.dot(move) <= 0) break;  // would turn back: stop rather than jitter
  }
  return pos;
}

}  // namespace hb

namespace hb {

CollisionFlags PhysicsScene::MoveCharacter(CharacterController& cc, Vec3 delta, Vec3& velocity) {
  velocity = Vec3();
  if (!cc.isActiveAndEnabled()) return CollisionNone;
  Sync();  // see everything where it is now, this capsule included
  ColliderProxy* p = cc.proxy_;
  if (!p || !p->inWorld || !p->shape) return CollisionNone;
  CharacterMotor motor(*this, *p, cc);
  btVector3 start = p->object.getWorldTransform().getOrigin();
  btVector3 end = motor.Move(start, ToBt(delta), cc.isGrounded());
  Vec3 moved = FromBt(end - start);
  Transform& t = cc.transform();
  t.SetPosition(t.position() + moved);
  p->pos = t.position();
  p->rot = t.rotation();
  PlaceObject(*p);
  dynamics_.updateSingleAabb(&p->object);
  float dt = world_.time().deltaTime;
  velocity = dt > 0 ? moved / dt : Vec3();
  return motor.flags();
}

}  // namespace hb
