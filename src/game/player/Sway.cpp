#include "game/player/Sway.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace hb {

void Sway::Awake() { def = transform().localPosition(); }
void Sway::OnEnable() { def = transform().localPosition(); }

void Sway::Update() {
  // The pointer's own movement axes, not the touch joystick's look axes.
  const Input& in = world().input();
  float x = Clamp(-in.GetAxis("Mouse X") * amount, -maxAmount, maxAmount);
  float y = Clamp(-in.GetAxis("Mouse Y") * amount, -maxAmount, maxAmount);
  Transform& t = transform();
  t.SetLocalPosition(Lerp(t.localPosition(), def + Vec3{x, y, 0}, world().time().deltaTime * smooth));
}

}  // namespace hb
