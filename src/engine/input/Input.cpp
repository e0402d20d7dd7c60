/*
 * Collects button and text changes between frames and turns them, in BeginFrame, into the state
 * that reads report for the whole frame; axis values take effect at once.
 */
#include "engine/input/Input.h"

namespace hb {

void Input::Change(Button& b, bool pressed) {
  if (pressed && !b.target) b.pendingDown = true;
  if (!pressed && b.target) b.pendingUp = true;
  b.target = pressed;
}

void Input::Clear() {
  for (auto& [name, b] : buttons_) Change(b, false);
  for (auto& [name, v] : axes_) v = 0;
}

float Input::GetAxis(const std::string& name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

const Input::Button& Input::State(const std::string& name) const {
  static const Button kNone;
  auto it = buttons_.find(name);
  return it == buttons_.end() ? kNone : it->second;
}

void Input::BeginFrame() {
  for (auto& [name, b] : buttons_) {
    b.down = b.pendingDown;
    // A press and release between frames shows as down this frame and up the next.
    b.up = b.pendingUp && !b.pendingDown;
    b.held = b.target || b.pendingDown;
    bool releaseLater = b.pendingDown && b.pendingUp && !b.target;
    b.pendingDown = false;
    // With a press and release in one gap, this frame reports down and held; the kept pendingUp
    // makes the next report up.
    b.pendingUp = releaseLater;
  }
  text_.swap(pendingText_);
  pendingText_.clear();
}

}  // namespace hb
