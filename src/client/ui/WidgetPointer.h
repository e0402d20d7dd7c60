#pragma once
// Pointer handling the widgets need beyond the UI system's enter/exit/down/up/click: dragging a
// slider's knob, choosing a row of an open drop-down list, and closing that list by a press
// elsewhere (a press the list takes does not reach the widgets below it).
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

namespace hb {
class World;
class Slider;
class Dropdown;
}  // namespace hb

namespace hb::client {

class WidgetPointer {
 public:
  /// True when the press was taken here and must not reach the world.
  bool Down(World& world, Vec2 p);
  /// True when the press that ends here was taken (its release must not reach the world either).
  bool Up(World& world, Vec2 p);
  void Move(World& world, Vec2 p);
  bool dragging() const { return static_cast<bool>(slider_); }

 private:
  Ref<Slider> slider_;
  bool taken_ = false;
};

}  // namespace hb::client
