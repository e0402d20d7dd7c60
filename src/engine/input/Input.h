#pragma once
// Named axes and buttons with went-down / held / went-up for the current frame. Fed by the client's
// bindings (keyboard, mouse, touch) or by scripts (tests, bots, the headless runner); the game reads
// them the same way. Changes made between frames take effect at the start of the next frame.
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/Vec.h"

namespace hb {

class Input {
 public:
  // Feeding. Press/Release of the same button between two frames still shows one went-down frame.
  void SetAxis(const std::string& name, float value) { axes_[name] = value; }
  void Press(const std::string& button) { Change(buttons_[button], true); }
  void Release(const std::string& button) { Change(buttons_[button], false); }
  void PressKey(const std::string& key) { Press(KeyName(key)); }
  void ReleaseKey(const std::string& key) { Release(KeyName(key)); }
  void PressMouse(int button) { Press(MouseName(button)); }
  void ReleaseMouse(int button) { Release(MouseName(button)); }
  void SetPointer(Vec2 screenPos) {
    pointer_ = screenPos;
    hasPointer_ = true;
  }
  /// Text typed since the last frame (for focused text inputs).
  void AddText(const std::string& utf8) { pendingText_ += utf8; }
  /// Releases everything and zeroes all axes (window lost focus, scenario reset).
  void Clear();

  // Reading, during a frame.
  float GetAxis(const std::string& name) const;
  bool GetButton(const std::string& name) const { return State(name).held; }
  bool GetButtonDown(const std::string& name) const { return State(name).down; }
  bool GetButtonUp(const std::string& name) const { return State(name).up; }
  bool GetKey(const std::string& key) const { return GetButton(KeyName(key)); }
  bool GetKeyDown(const std::string& key) const { return GetButtonDown(KeyName(key)); }
  bool GetKeyUp(const std::string& key) const { return GetButtonUp(KeyName(key)); }
  bool GetMouseButton(int b) const { return GetButton(MouseName(b)); }
  bool GetMouseButtonDown(int b) const { return GetButtonDown(MouseName(b)); }
  bool GetMouseButtonUp(int b) const { return GetButtonUp(MouseName(b)); }
  Vec2 pointer() const { return pointer_; }
  /// False until a pointer position was fed (a headless peer has none).
  bool hasPointer() const { return hasPointer_; }
  const std::string& textThisFrame() const { return text_; }

  // Pointer state the game asks for; the client applies it to the window.
  bool pointerLocked = false;
  bool pointerVisible = true;

  /// Called by the world at the start of each frame.
  void BeginFrame();

  static std::string KeyName(const std::string& key) { return "key:" + key; }
  static std::string MouseName(int b) { return "mouse:" + std::to_string(b); }

 private:
  struct Button {
    bool held = false, down = false, up = false;
    bool pendingDown = false, pendingUp = false, target = false;
  };
  static void Change(Button& b, bool pressed);
  const Button& State(const std::string& name) const;

  std::unordered_map<std::string, float> axes_;
  std::unordered_map<std::string, Button> buttons_;
  Vec2 pointer_;
  bool hasPointer_ = false;
  std::string pendingText_, text_;
};

}  // namespace hb
