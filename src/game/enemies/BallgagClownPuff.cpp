/*
 * Swells and fades the effect by its age, then destroys its own object.
 */
#include "game/enemies/BallgagClownPuff.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Render.h"

namespace hb {

void BallgagClownPuff::Update() {
  age_ += world().time().deltaTime;
  // At 0.8 s of 1.6, k is 0.5, giving scale 1.2 and alpha 0.4; the cap stops an overlong last
  // frame from making alpha negative.
  const float k = std::min(age_ / kSeconds, 1.0f);
  transform().SetLocalScale(Vec3{1, 1, 1} * (0.4f + 1.6f * k));
  for (MeshRenderer* m : gameObject().GetComponentsInChildren<MeshRenderer>()) m->color.a = 0.8f * (1 - k);
  if (age_ >= kSeconds) world().Destroy(&gameObject());
}

}  // namespace hb
