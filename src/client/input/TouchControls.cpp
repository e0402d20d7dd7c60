/*
 * Turns fingers on the screen into a movement stick, a look movement and button presses, and draws
 * the controls. FingerDown gives a finger one role, which it keeps until FingerUp wherever it
 * slides; FingerMove updates the stick or adds to the look movement by that role. The bool results
 * tell whether the finger belongs to these controls. Touch tests and drawing share the same layout
 * helpers, so they agree when given the same screen size.
 */
#include "client/input/TouchControls.h"

#include <algorithm>
#include <cmath>

#include "client/ui/TextRenderer.h"
#include "client/ui/UiBatch.h"

namespace hb::client {

namespace {
float Shorter(Vec2 s) { return std::min(s.x, s.y); }

// "mouse:1" goes in as a raw mouse button, other names as named buttons.
void PressName(const std::string& name, Input& in, bool down) {
  if (name == "mouse:1") {
    if (down) in.PressMouse(1);
    else in.ReleaseMouse(1);
  } else if (down) {
    in.Press(name);
  } else {
    in.Release(name);
  }
}
}  // namespace

// Each entry holds the input name, the label, the centre as fractions of width and height, and the
// radius as a fraction of the shorter side.
TouchControls::TouchControls()
    : buttons_{{"Interact", "Use", {0.88f, 0.62f}, 0.075f},     {"hit", "Hit", {0.76f, 0.74f}, 0.07f},
               {"jump", "Jump", {0.9f, 0.84f}, 0.065f},       {"crouch", "Crouch", {0.78f, 0.9f}, 0.055f},
               {"flashlight", "Light", {0.93f, 0.44f}, 0.05f}, {"drop", "Drop", {0.8f, 0.5f}, 0.045f},
               {"mouse:1", "Zoom", {0.66f, 0.86f}, 0.045f},   {"exitpaper", "II", {0.95f, 0.08f}, 0.04f},
               {"closequestpanel", "Tasks", {0.05f, 0.2f}, 0.04f}, {"exitcomputer", "Exit", {0.86f, 0.08f}, 0.04f}} {}

Vec2 TouchControls::JoystickCentre(Vec2 s) const { return {s.x * 0.14f, s.y * 0.72f}; }
float TouchControls::JoystickRadius(Vec2 s) const { return Shorter(s) * 0.13f; }

ScreenRect TouchControls::ButtonRect(const Button& b, Vec2 s) const {
  // On a 1920 x 1080 screen a radius of 0.075 gives 81 pixels, so the rectangle is 162 wide.
  float r = b.radius * Shorter(s);
  return {b.centre.x * s.x - r, b.centre.y * s.y - r, 2 * r, 2 * r};
}

bool TouchControls::FingerDown(long id, Vec2 p, Vec2 screen, Input& in) {
  // FingerMove gets no screen size and works with this one.
  screen_ = screen;
  // Buttons are tested first because they overlap the look area, which would otherwise take the
  // touch.
  for (const Button& b : buttons_) {
    ScreenRect r = ButtonRect(b, screen);
    if (Distance(Vec3{p.x, p.y, 0}, Vec3{r.center().x, r.center().y, 0}) <= r.w * 0.5f) {
      fingers_[id] = {Role::Button, p, b.name};
      PressName(b.name, in, true);
      return true;
    }
  }
  Vec2 c = JoystickCentre(screen);
  if ((p - c).Magnitude() <= JoystickRadius(screen) * 1.6f) {
    fingers_[id] = {Role::Joystick, p, {}};
    // Sets the stick at once from the touch point; the entry must exist by then because FingerMove
    // looks it up.
    FingerMove(id, p);
    return true;
  }
  if (p.x > screen.x * 0.35f) {
    fingers_[id] = {Role::Look, p, {}};
    return true;
  }
  return false;
}

bool TouchControls::FingerMove(long id, Vec2 p) {
  auto it = fingers_.find(id);
  if (it == fingers_.end()) return false;
  Finger& f = it->second;
  if (f.role == Role::Joystick) {
    Vec2 d = (p - JoystickCentre(screen_)) / JoystickRadius(screen_);
    // Beyond the rim only the direction counts, so the stick is no longer than 1.
    if (d.Magnitude() > 1) d = d.Normalized();
    // Screen y grows downwards, so a finger half a radius above the centre gives (0, 0.5).
    stick_ = {d.x, -d.y};
  } else if (f.role == Role::Look) {
    look_ += p - f.last;
  }
  // Without this the next move would count the same look distance again.
  f.last = p;
  return true;
}

bool TouchControls::FingerUp(long id, Input& in) {
  auto it = fingers_.find(id);
  if (it == fingers_.end()) return false;
  if (it->second.role == Role::Joystick) stick_ = {};
  if (it->second.role == Role::Button) PressName(it->second.button, in, false);
  fingers_.erase(it);
  return true;
}

// FingerUp erases the entry it handles, so the loop ends, and held buttons get their release.
void TouchControls::ReleaseAll(Input& in) {
  while (!fingers_.empty()) FingerUp(fingers_.begin()->first, in);
}

void TouchControls::Draw(UiBatch& batch, TextRenderer& text, Vec2 s, const Translate& translate) {
  Vec2 c = JoystickCentre(s);
  float r = JoystickRadius(s);
  batch.Ellipse({c.x - r, c.y - r, 2 * r, 2 * r}, Color(1, 1, 1, 0.12f));
  batch.Ellipse({c.x - r, c.y - r, 2 * r, 2 * r}, Color(1, 1, 1, 0.35f), std::max(2.0f, r * 0.04f));
  float k = r * 0.45f;
  Vec2 knob{c.x + stick_.x * r, c.y - stick_.y * r};
  batch.Ellipse({knob.x - k, knob.y - k, 2 * k, 2 * k}, Color(1, 1, 1, 0.45f));
  drawnLabels_.clear();
  for (const Button& b : buttons_) {
    ScreenRect rect = ButtonRect(b, s);
    bool held = std::any_of(fingers_.begin(), fingers_.end(),
                            [&](auto& f) { return f.second.role == Role::Button && f.second.button == b.name; });
    batch.Ellipse(rect, Color(1, 1, 1, held ? 0.4f : 0.16f));
    batch.Ellipse(rect, Color(1, 1, 1, 0.45f), std::max(1.5f, rect.w * 0.03f));
    DrawnLabel label{translate ? translate(b.label) : b.label, rect.h * 0.28f, 0, rect.w * 0.8f};
    const TextOptions options{.alignment = TextAnchor::MiddleCenter, .wrap = false};
    TextStyle style{label.size, true, false, Color(1, 1, 1, 0.9f)};
    TextLayout layout = text.Layout(label.text, style, rect, options);
    // Too wide for the circle: smaller until it fits (glyph sizes are whole pixels, so a few tries).
    for (int tries = 0; tries < 4 && layout.width > label.room && style.size > 1; ++tries) {
      // Shrinks in proportion to the overshoot: size 28 with width 112 and room 80 becomes 20.
      style.size = std::max(1.0f, std::floor(style.size * label.room / layout.width));
      layout = text.Layout(label.text, style, rect, options);
    }
    text.DrawLayout(layout, ScreenRect{}, 1);
    label.size = style.size;
    label.width = layout.width;
    drawnLabels_.push_back(std::move(label));
  }
}

}  // namespace hb::client
