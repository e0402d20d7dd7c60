#include "game/scares/RagDoll.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"

namespace hb {

namespace {
// FNV-1a: the same number from the same name on every build of the game.
uint64_t NameSeed(const std::string& name) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
  return h;
}
}  // namespace

void RagDoll::Start() {
  Random r(NameSeed(gameObject().name()));
  time_ = r.Range(kMinTime, kMaxTime);
}

void RagDoll::Update() {
  counter_ += world().time().deltaTime;
  if (counter_ <= time_) return;
  if (Animator* a = GetComponent<Animator>()) a->SetEnabled(false);
  if (!limp_) GoLimp();
}

void RagDoll::GoLimp() {
  limp_ = true;
  for (Rigidbody* body : gameObject().GetComponentsInChildren<Rigidbody>()) body->SetKinematic(false);
}

}  // namespace hb
