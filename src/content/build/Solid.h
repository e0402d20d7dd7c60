#pragma once
// Gives a placed primitive a collider of its own shape (unit primitive scaled by the object).
#include "engine/core/GameObject.h"
#include "engine/render/Render.h"

namespace hb::content {

void AddSolid(GameObject& g, Primitive p);

}  // namespace hb::content
