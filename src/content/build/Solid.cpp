#include "content/build/Solid.h"

namespace hb::content {

// Colliders arrive with the physics layer; until then placed shapes are visual only.
void AddSolid(GameObject&, Primitive) {}

}  // namespace hb::content
