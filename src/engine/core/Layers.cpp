/*
 * Translates layer names to indexes and masks, and keeps a collision matrix in which every pair
 * collides until switched off.
 */
#include "engine/core/Layers.h"

namespace hb {

Layers::Layers() {
  // The fixed project layers; the rest are free for content to name.
  const char* fixed[] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI",
                         "Player", "Enemy", "Interactable", "Ground", "Door", "Trigger", "Ragdoll", "Character"};
  for (size_t i = 0; i < sizeof fixed / sizeof *fixed; ++i) names_[i] = fixed[i];
  matrix_.fill(kAllLayers);
}

int Layers::NameToLayer(const std::string& name) const {
  if (name.empty()) return -1;
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  return -1;
}

// Each known name sets the bit of its index: "Water" (4) and "UI" (5) give 0x30.
LayerMask Layers::GetMask(std::initializer_list<const char*> names) const {
  LayerMask m = 0;
  for (const char* n : names)
    if (int l = NameToLayer(n); l >= 0) m |= 1u << l;
  return m;
}

void Layers::SetCollides(int a, int b, bool on) {
  // Both rows are written so that Collides gives the same answer in either order. Switching off 6
  // and 7 clears bit 7 of row 6 and bit 6 of row 7.
  auto set = [&](int x, int y) {
    if (on) matrix_[static_cast<size_t>(x)] |= 1u << y;
    else matrix_[static_cast<size_t>(x)] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
}

}  // namespace hb
