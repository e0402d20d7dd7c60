#pragma once
// Keyboard and mouse to the game's input names. Keys are named as SDL names them ("W", "Left Shift",
// "Space", "Escape", "Return", "`", "1"); mouse buttons are "Mouse0" (left), "Mouse1" (right) and
// "Mouse2" (middle). Every key also reaches the game as itself ("key:E") and every mouse button as
// "mouse:N". A binding is overridden by the settings key "binding.<name>" holding a comma-separated
// list of those codes, for example "binding.Interact" = "E,Mouse2".
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/settings/Settings.h"
#include "game/lobby/PlayerPreferences.h"

namespace hb::client {

class InputBindings {
 public:
  InputBindings();
  /// The default table: named buttons, and the axis halves "Horizontal+", "Horizontal-",
  /// "Vertical+", "Vertical-"; "run" makes forward full strength.
  static std::map<std::string, std::vector<std::string>> Defaults();
  /// The defaults with every "binding.<name>" key of the store applied; a key that holds no text
  /// keeps its default (and gets a line in `log`).
  void LoadOverrides(const Settings& settings, const std::function<void(const std::string&)>& log = {});
  const std::vector<std::string>& CodesOf(const std::string& name) const;

  /// A key or mouse button went down or up. With `actions` false (while typing into a field) only
  /// the raw key is fed, so typed letters do not fire game buttons.
  void CodeDown(const std::string& code, Input& in, bool actions = true);
  void CodeUp(const std::string& code, Input& in);
  /// Pointer movement in window pixels since the last frame (mouse or a look drag).
  void AddLook(float dx, float dy) { lookX_ += dx, lookY_ += dy; }

  /// Once per frame, before the world's tick: the movement and look axes for a frame of `dt`.
  /// `touchMove` is the on-screen joystick, used when no movement key is held.
  void ApplyAxes(Input& in, float dt, Vec2 touchMove = {});
  /// Releases every held code (the window lost focus).
  void ReleaseAll(Input& in);

  /// Forward axis while walking (below the run threshold) and while running.
  static constexpr float kWalkForward = 0.6f;
  /// "Mouse X"/"Mouse Y": pixels times this, per frame. "MouseX"/"MouseY": pixels per second
  /// divided by this, times the setting "mouselookscale" (default 1).
  static constexpr float kPointerAxisPerPixel = 0.1f;
  static constexpr float kLookPixelsPerSecond = 500.0f;
  float lookScale = 1;

 private:
  bool Held(const std::string& name) const;
  std::map<std::string, std::vector<std::string>> bindings_;
  std::set<std::string> held_;
  float lookX_ = 0, lookY_ = 0;
};

}  // namespace hb::client
