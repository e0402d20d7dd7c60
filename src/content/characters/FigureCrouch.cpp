#include "content/characters/FigureCrouch.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace hb::content {

namespace {
constexpr float kEaseSeconds = 0.2f;

bool IsLeg(const std::string& name) { return name.rfind("Leg", 0) == 0; }
// Shoes and socks stay on the floor.
bool StaysDown(const std::string& name) { return name.rfind("Shoe", 0) == 0 || name.rfind("Sock", 0) == 0; }
}  // namespace

void FigureCrouch::Start() {
  rest_.clear();
  for (Transform* child : transform().children()) {
    const std::string& name = child->gameObject().name();
    if (StaysDown(name)) continue;
    rest_.push_back({Ref<GameObject>(&child->gameObject()), child->localPosition(), child->localScale(), IsLeg(name)});
  }
}

void FigureCrouch::LateUpdate() {
  auto* anim = GetComponent<Animator>();
  const float target = anim && anim->GetBool("crouch") ? 1.0f : 0.0f;
  const float step = world().time().deltaTime / kEaseSeconds;
  const float before = amount_;
  amount_ = target > amount_ ? std::min(target, amount_ + step) : std::max(target, amount_ - step);
  if (amount_ == before) return;  // standing or crouched, the parts are where the last change left them
  const float drop = legLength * depth * amount_;
  for (Rest& r : rest_) {
    if (!r.part) continue;
    Transform& t = r.part->transform();
    if (r.leg) {
      // Shorter by the drop, and its centre lowered by half of it, so the foot end stays put.
      const float k = 1 - depth * amount_;
      t.SetLocalScale({r.scale.x, r.scale.y * k, r.scale.z});
      t.SetLocalPosition(r.position - Vec3{0, drop * 0.5f, 0});
    } else {
      t.SetLocalPosition(r.position - Vec3{0, drop, 0});
    }
  }
}

}  // namespace hb::content
