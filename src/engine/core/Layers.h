#pragma once
// Named layers (32 of them) and the collision matrix: which layers' colliders touch.
#include <array>
#include <cstdint>
#include <string>

namespace hb {

using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;

class Layers {
 public:
  Layers();
  /// Index of a named layer, or -1.
  int NameToLayer(const std::string& name) const;
  const std::string& LayerToName(int layer) const { return names_.at(static_cast<size_t>(layer)); }
  void SetName(int layer, std::string name) { names_.at(static_cast<size_t>(layer)) = std::move(name); }
  /// Mask of the named layers; unknown names add nothing.
  LayerMask GetMask(std::initializer_list<const char*> names) const;

  bool Collides(int a, int b) const { return (matrix_[static_cast<size_t>(a)] >> b) & 1u; }
  void SetCollides(int a, int b, bool on);

 private:
  std::array<std::string, 32> names_;
  std::array<LayerMask, 32> matrix_;
};

}  // namespace hb
