// Keyboard, mouse and touch reach the game under its input names.
#include <gtest/gtest.h>

#include "client/input/InputBindings.h"
#include "client/input/TouchControls.h"

namespace hb::client {
namespace {

// Presses a code, lets the input see a frame, and reports what the game reads.
struct Rig {
  Input in;
  InputBindings b;
  // With actions false the code still arrives as a raw key but presses no button and moves no
  // axis, as while typing.
  void Down(const std::string& code, bool actions = true) { b.CodeDown(code, in, actions); }
  void Up(const std::string& code) { b.CodeUp(code, in); }
  // The axes are set before BeginFrame, so what a test reads after Frame includes the keys and
  // pointer motion given before it.
  void Frame(float dt = 0.02f) {
    b.ApplyAxes(in, dt);
    in.BeginFrame();
  }
};

TEST(InputBindings, DefaultKeysPressTheGamesButtons) {
  // Codes and buttons are many to many: Mouse0 presses two buttons, and crouch has two keys.
  const std::pair<const char*, const char*> table[] = {
      {"E", "Interact"},   {"Mouse0", "hit"},    {"Mouse0", "jailclick"}, {"G", "drop"},
      {"Q", "exitcomputer"}, {"Escape", "exitpaper"}, {"F", "flashlight"}, {"Space", "jump"},
      {"C", "crouch"},     {"Left Ctrl", "crouch"}, {"Tab", "closequestpanel"},
  };
  for (auto [code, button] : table) {
    // A new Rig for each row, so that no key or button state carries over from the row before.
    Rig r;
    r.Down(code);
    r.Frame();
    EXPECT_TRUE(r.in.GetButtonDown(button)) << code << " -> " << button;
    r.Up(code);
    r.Frame();
    EXPECT_TRUE(r.in.GetButtonUp(button)) << code << " -> " << button;
  }
}

TEST(InputBindings, RawKeysAndMouseButtonsArriveToo) {
  Rig r;
  r.Down("`");
  r.Down("I");
  r.Down("Mouse1");
  r.Frame();
  EXPECT_TRUE(r.in.GetKeyDown("`"));
  EXPECT_TRUE(r.in.GetKeyDown("I"));
  EXPECT_TRUE(r.in.GetMouseButtonDown(1)) << "zoom reads mouse button 1";
  EXPECT_FALSE(r.in.GetMouseButtonDown(0));
}

TEST(InputBindings, MovementAxesWalkRunAndCancel) {
  struct Case {
    std::vector<std::string> held;
    float h, v;
  };
  // W alone walks at kWalkForward and Left Shift raises that to the full 1. Backwards and sideways
  // are at full size without Shift. Opposite keys add up to 0.
  const Case cases[] = {
      {{"W"}, 0, InputBindings::kWalkForward},
      {{"W", "Left Shift"}, 0, 1},
      {{"Up"}, 0, InputBindings::kWalkForward},
      {{"S"}, 0, -1},
      {{"A"}, -1, 0},
      {{"Right"}, 1, 0},
      {{"A", "D"}, 0, 0},
      {{"D", "S"}, 1, -1},
  };
  for (const Case& c : cases) {
    Rig r;
    for (auto& k : c.held) r.Down(k);
    r.Frame();
    EXPECT_FLOAT_EQ(r.in.GetAxis("Horizontal"), c.h) << c.held[0];
    EXPECT_FLOAT_EQ(r.in.GetAxis("Vertical"), c.v) << c.held[0];
  }
  static_assert(InputBindings::kWalkForward < 0.7f, "walking stays below the run threshold");
}

TEST(InputBindings, TwoKeysOfOneButtonReleaseItOnlyWhenBothAreUp) {
  Rig r;
  Settings s;
  // An override replaces the button's whole list of codes, so E has to be named again beside
  // Mouse2.
  s.SetString("binding.Interact", "E, Mouse2");
  r.b.LoadOverrides(s);
  r.Down("E");
  r.Down("Mouse2");
  r.Frame();
  r.Up("E");
  r.Frame();
  // Mouse2 still holds the button, so letting go of E must not release it.
  EXPECT_TRUE(r.in.GetButton("Interact"));
  r.Up("Mouse2");
  r.Frame();
  EXPECT_FALSE(r.in.GetButton("Interact"));
}

TEST(InputBindings, SettingsOverrideABinding) {
  Rig r;
  Settings s;
  s.SetString("binding.flashlight", "L");
  // The sign picks one direction of the axis: this rebinds forwards and leaves backwards alone.
  s.SetString("binding.Vertical+", "I");
  s.SetInt("binding.jump", 5);  // not a list of codes: ignored
  r.b.LoadOverrides(s);
  r.Down("F");
  r.Down("I");
  r.Down("Space");
  r.Frame();
  EXPECT_FALSE(r.in.GetButtonDown("flashlight")) << "F no longer switches the flashlight";
  EXPECT_GT(r.in.GetAxis("Vertical"), 0) << "I walks forwards";
  EXPECT_TRUE(r.in.GetButtonDown("jump")) << "the default stays where the override is unusable";
  r.Down("L");
  r.Frame();
  EXPECT_TRUE(r.in.GetButtonDown("flashlight"));
}

TEST(InputBindings, TypingFeedsKeysButNoGameButtons) {
  Rig r;
  r.Down("E", false);
  r.Down("W", false);
  r.Frame();
  EXPECT_TRUE(r.in.GetKeyDown("E"));
  EXPECT_FALSE(r.in.GetButtonDown("Interact"));
  EXPECT_FLOAT_EQ(r.in.GetAxis("Vertical"), 0);
}

TEST(InputBindings, PointerMotionDrivesBothKindsOfLookAxes) {
  Rig r;
  r.b.AddLook(30, -10);  // right and up on screen
  r.Frame(0.02f);
  // These axes are a tenth of the pixels moved, whatever the frame time: 30 gives 3. Screen y
  // grows downwards, so the -10 comes out as +1.
  EXPECT_FLOAT_EQ(r.in.GetAxis("Mouse X"), 3.0f);
  EXPECT_FLOAT_EQ(r.in.GetAxis("Mouse Y"), 1.0f) << "screen up is a positive look axis";
  // The joystick-like look axes are a rate: the same drag over a longer frame is a slower turn.
  EXPECT_FLOAT_EQ(r.in.GetAxis("MouseX"), 30 / (InputBindings::kLookPixelsPerSecond * 0.02f));
  // The next drag is again 30 pixels but over 0.04 s instead of 0.02 s, so the rate has to halve.
  float fast = r.in.GetAxis("MouseX");
  r.b.AddLook(30, 0);
  r.Frame(0.04f);
  EXPECT_FLOAT_EQ(r.in.GetAxis("MouseX"), fast / 2);
  // No AddLook came before this frame, so any value left here would be old motion counted twice.
  r.Frame(0.02f);
  EXPECT_FLOAT_EQ(r.in.GetAxis("MouseX"), 0) << "motion is used once";
}

TEST(TouchControls, JoystickButtonsAndLookArea) {
  Vec2 screen{1280, 720};
  TouchControls t;
  InputBindings b;
  Input in;
  Vec2 c = t.JoystickCentre(screen);
  float r = t.JoystickRadius(screen);
  ASSERT_TRUE(t.FingerDown(1, c, screen, in));
  // Two radii from the centre is twice the stick's reach, so the value has to be held at 1.
  t.FingerMove(1, {c.x + 2 * r, c.y});  // beyond the rim: full right
  EXPECT_NEAR(t.joystick().x, 1, 1e-5);
  t.FingerMove(1, {c.x, c.y - r * 0.5f});
  EXPECT_NEAR(t.joystick().y, 0.5f, 1e-5) << "up on screen walks forwards";
  // No key is down in b, so the 0.5 read below comes from the stick alone.
  b.ApplyAxes(in, 0.02f, t.joystick());
  in.BeginFrame();
  EXPECT_NEAR(in.GetAxis("Vertical"), 0.5f, 1e-5);

  const TouchControls::Button* interact = nullptr;
  for (auto& button : t.buttons())
    if (button.name == "Interact") interact = &button;
  ASSERT_NE(interact, nullptr);
  // Finger 1 is still on the stick; fingers are told apart by id, so the button works beside it.
  ASSERT_TRUE(t.FingerDown(2, t.ButtonRect(*interact, screen).center(), screen, in));
  in.BeginFrame();
  EXPECT_TRUE(in.GetButtonDown("Interact"));
  t.FingerUp(2, in);
  in.BeginFrame();
  EXPECT_TRUE(in.GetButtonUp("Interact"));

  ASSERT_TRUE(t.FingerDown(3, {700, 200}, screen, in));
  t.FingerMove(3, {740, 190});
  Vec2 look = t.TakeLook();
  // The drag comes back in screen pixels with y growing downwards, the same sense that AddLook
  // takes.
  EXPECT_FLOAT_EQ(look.x, 40);
  EXPECT_FLOAT_EQ(look.y, -10);
  EXPECT_FALSE(t.FingerDown(4, {100, 100}, screen, in)) << "the top left is neither control nor look area";

  // Finger 3 is still down, so the stick has to follow its own finger and not wait for the last
  // one to lift.
  t.FingerUp(1, in);
  EXPECT_FLOAT_EQ(t.joystick().x, 0) << "letting go centres the stick";
}

}  // namespace
}  // namespace hb::client
