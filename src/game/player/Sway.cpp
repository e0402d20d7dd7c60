/*
 * Shifts the object against the pointer's movement, at most maxAmount per axis, and eases it back
 * to its rest position.
 */
#include "game/player/Sway.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace hb {

void Sway::Awake() { def = transform().localPosition(); }
// Whatever position the object has when enabled becomes the new rest position.
void Sway::OnEnable() { def = transform().localPosition(); }

void Sway::Update() {
  // The pointer's own movement axes, not the touch joystick's look axes.
  const Input& in = world().input();
  float x = Clamp(-in.GetAxis("Mouse X") * settings.amount, -settings.maxAmount, settings.maxAmount);
  float y = Clamp(-in.GetAxis("Mouse Y") * settings.amount, -settings.maxAmount, settings.maxAmount);
  Transform& t = transform();
  // The fraction scales with frame time: at 0.02 s a smooth of 5 covers a tenth of the remaining
  // way.
  t.SetLocalPosition(Lerp(t.localPosition(), def + Vec3{x, y, 0}, world().time().deltaTime * smooth));
}

}  // namespace hb
