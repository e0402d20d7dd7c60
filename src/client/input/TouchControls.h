#pragma once
// On-screen controls for touch screens: a joystick (bottom left) for "Horizontal"/"Vertical", a
// look area (the rest of the screen) that drags the view like the mouse does, and round buttons
// for the game's named buttons. They show while the game has locked the pointer (play, not menus).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace hb::client {

class UiBatch;
class TextRenderer;

class TouchControls {
 public:
  struct Button {
    std::string name;   // the input name it presses ("Interact"), or "mouse:1" for zoom
    std::string label;  // shown on it, in English (the caller translates)
    Vec2 centre;        // fraction of the screen
    float radius;       // fraction of the screen's shorter side
  };
  TouchControls();
  const std::vector<Button>& buttons() const { return buttons_; }

  /// A finger went down; true when it landed on a control (it then belongs to the controls).
  bool FingerDown(long id, Vec2 p, Vec2 screen, Input& in);
  /// True when the finger belongs to the controls.
  bool FingerMove(long id, Vec2 p);
  bool FingerUp(long id, Input& in);
  /// Lets every finger go (the controls were hidden).
  void ReleaseAll(Input& in);
  /// The joystick's deflection, x right and y forwards, length at most 1.
  Vec2 joystick() const { return stick_; }
  /// Look-area drag in pixels since the last call.
  Vec2 TakeLook() {
    Vec2 d = look_;
    look_ = {};
    return d;
  }

  /// Gives the caption to show for an English label (the player's language).
  using Translate = std::function<std::string(const std::string& english)>;
  /// Draws the controls; each caption is made smaller when it is too wide for its circle.
  void Draw(UiBatch& batch, TextRenderer& text, Vec2 screen, const Translate& translate);
  struct DrawnLabel {
    std::string text;
    float size = 0, width = 0;  // the text size drawn and the width it took, in pixels
    float room = 0;             // the width the circle leaves for it
  };
  /// The captions of the last Draw, in button order.
  const std::vector<DrawnLabel>& drawnLabels() const { return drawnLabels_; }

  ScreenRect ButtonRect(const Button& b, Vec2 screen) const;
  Vec2 JoystickCentre(Vec2 screen) const;
  float JoystickRadius(Vec2 screen) const;

 private:
  enum class Role { Joystick, Look, Button };
  struct Finger {
    Role role;
    Vec2 last;
    std::string button;
  };
  std::vector<Button> buttons_;
  std::map<long, Finger> fingers_;
  std::vector<DrawnLabel> drawnLabels_;
  Vec2 stick_, look_;
  Vec2 screen_{1280, 720};
};

}  // namespace hb::client
