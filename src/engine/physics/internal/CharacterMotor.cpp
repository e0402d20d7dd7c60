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
  auto& capsule = static_cast<const btCapsuleShape&>(shape_);
  feetBelowCentre_ = capsule.getHalfHeight() + capsule.getRadius() + skin_;
  filter_.ignore = &self;
  filter_.matrix = &scene.world().layers();
  filter_.layer = cc.gameObject().layer();
}

btVector3 CharacterMotor::Move(const btVector3& start, const btVector3& delta, bool wasGrounded) {
  btVector3 from = Depenetrate(start);
  btVector3 horizontal(delta.x(), 0, delta.z());
  bool stepUp = wasGrounded && stepOffset_ > 0 && horizontal.length2() > kTiny * kTiny;
  Attempt a = Try(from, delta, stepUp);
  // Stepping up only counts if it lands on a low enough ledge or walkable ground; otherwise a
  // high ledge or a steep slope would be climbed a step at a time.
  if (stepUp && a.badLanding) a = Try(from, delta, false);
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
      // A step-up must land at most stepOffset above where the feet started, on ground that
      // can be stood on.
      float feet = start.y() - feetBelowCentre_;
      out.badLanding = stepped > 0 && (hit.point.y() - feet > stepOffset_ + 1e-3f || LandedOnSteepFace(pos, hit));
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

bool CharacterMotor::FaceBelowContact(const btVector3& centre, const SweepHit& hit, btVector3& normal) {
  // A tilted contact normal is what a slope gives, but also what an edge gives. Look straight
  // down just inside the contact, towards the capsule's axis, to see which it is.
  btVector3 inward = centre - hit.point;
  inward.setY(0);
  if (inward.length2() > 1e-8f) inward.normalize();
  btVector3 probe = hit.point + inward * 0.01f + btVector3(0, 0.05f, 0);
  RaycastHit below;
  if (!scene_.Raycast(FromBt(probe), Vec3::Down(), 0.1f, filter_, below)) return false;
  normal = ToBt(below.normal);
  return true;
}

bool CharacterMotor::LandedOnSteepFace(const btVector3& centre, const SweepHit& hit) {
  if (Walkable(hit.normal)) return false;
  btVector3 face;
  // Nothing there: the capsule rests on a step's edge, which is fine.
  return FaceBelowContact(centre, hit, face) && !Walkable(face);
}

bool CharacterMotor::WalksOnto(const btVector3& centre, const SweepHit& hit) {
  if (!Walkable(hit.normal)) return false;
  btVector3 face;
  // Nothing there: an edge met from the side, which only stepping may climb.
  return FaceBelowContact(centre, hit, face) && Walkable(face);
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
    bool ground = WalksOnto(pos, hit);
    if (ground) flags |= CollisionBelow;
    else if (n.y() < kCeiling) flags |= CollisionAbove;
    else flags |= CollisionSides;
    // Steep ground, edges and walls block like an upright wall, so they cannot be climbed; a
    // ceiling's edge is slid under.
    if (!ground && n.y() >= kCeiling) {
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
  Sync(false);  // see everything where it is now, this capsule included (a move meets no trigger)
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
  p->chain.Forget();
  PlaceObject(*p);
  Refit(*p);
  float dt = world_.time().deltaTime;
  velocity = dt > 0 ? moved / dt : Vec3();
  return motor.flags();
}

}  // namespace hb
