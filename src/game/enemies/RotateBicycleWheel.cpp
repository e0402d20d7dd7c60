/*
 * Turns the wheel by speed times frame time, so 360 gives one turn a second at any frame rate.
 */
#include "game/enemies/RotateBicycleWheel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace hb {

void RotateBicycleWheel::Update() {
  Transform& t = transform();
  t.SetLocalRotation(t.localRotation() * Quat::AngleAxis(speed * world().time().deltaTime, {1, 0, 0}));
}

}  // namespace hb
