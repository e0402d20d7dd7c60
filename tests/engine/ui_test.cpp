// Interface widgets: layout, pointer delivery through the UI system, typing, panels.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

namespace hb {
namespace {

// Lays out widgets on a canvas and plays the user through the world's input. Pointer, mouse and
// key changes are queued on the input and take effect in the next Tick, where the UI system passes
// them to the widgets. Tests then read counters, rectangles or field text. The screen starts at
// 1600 by 900, so {800, 450} hits a widget anchored at the centre with no offset.
struct UiFixture : ::testing::Test {
  World w{{.echoLog = false}};
  GameObject* canvas = nullptr;
  void SetUp() override {
    w.ui().screenSize = {1600, 900};
    canvas = w.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
  }
  GameObject* Widget(const char* name, Vec2 anchor, Vec2 pos, Vec2 size, GameObject* parent = nullptr) {
    auto* g = w.CreateObject(name, &(parent ? parent : canvas)->transform());
    g->AddComponent<RectTransform>()->Place(anchor, pos, size);
    return g;
  }
  void PointerAt(Vec2 p) {
    w.input().SetPointer(p);
    w.Tick(0.016f);
  }
  void ClickAt(Vec2 p) {
    w.input().SetPointer(p);
    // Press and release fall in separate ticks, so the UI sees the button go down in one frame and
    // up in the next.
    w.input().PressMouse(0);
    w.Tick(0.016f);
    w.input().ReleaseMouse(0);
    w.Tick(0.016f);
  }
};

TEST_F(UiFixture, AnchorsPivotAndCanvasScalePlaceWidgets) {
  auto* topRight = Widget("tr", {1, 1}, {-60, -30}, {100, 40});
  // The anchor is the right edge, 1600; the offset puts the centre at 1540, and half the width of
  // 100 gives a left edge of 1490.
  EXPECT_FLOAT_EQ(w.ui().RectOf(*topRight).x, 1600 - 60 - 50);
  // Offsets count upwards but the rectangle is measured from the top: the centre lies 30 down,
  // less half the height of 40, which gives 10.
  EXPECT_FLOAT_EQ(w.ui().RectOf(*topRight).y, 30 - 20);
  w.ui().screenSize = {800, 450};  // half the reference: everything halves
  ScreenRect r = w.ui().RectOf(*topRight);
  EXPECT_FLOAT_EQ(r.w, 50);
  EXPECT_FLOAT_EQ(r.x, 800 - 30 - 25);
  auto* full = Widget("full", {}, {}, {});
  full->GetComponent<RectTransform>()->Stretch(10);
  ScreenRect f = w.ui().RectOf(*full);
  // The margin of 10 shrinks to 5 at half scale, leaving 800 - 2 * 5 = 790 for the width.
  EXPECT_FLOAT_EQ(f.x, 5);
  EXPECT_FLOAT_EQ(f.w, 790);
}

TEST_F(UiFixture, PointerClickRunsTheButtonAndSkipsHiddenOrUninteractableOnes) {
  auto* g = Widget("startGameButton", {0.5f, 0.5f}, {0, 0}, {200, 80});
  auto* button = g->AddComponent<Button>();
  g->AddComponent<Image>();
  // The label is a child covering the whole button, so it lies under the pointer in the clicks
  // below.
  auto* label = Widget("label", {0.5f, 0.5f}, {0, 0}, {200, 80}, g);
  label->AddComponent<Text>()->text = "Start";
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  ClickAt({800, 450});
  EXPECT_EQ(clicks, 1) << "a click on the label reaches its button";
  ClickAt({100, 100});
  EXPECT_EQ(clicks, 1);
  button->interactable = false;
  ClickAt({800, 450});
  EXPECT_EQ(clicks, 1);
  button->interactable = true;
  AddPanelAnimator(*g, true)->Play("Panel Out");
  w.Tick(1.0f);
  ClickAt({800, 450});
  EXPECT_EQ(clicks, 1) << "a panel faded out takes no clicks";
}

TEST_F(UiFixture, PointerEnterAndExitFollowThePointer) {
  struct Hover : Behaviour {
    int enters = 0, exits = 0;
    void OnPointerEnter() override { ++enters; }
    void OnPointerExit() override { ++exits; }
  };
  auto* g = Widget("yes", {0.5f, 0.5f}, {0, 0}, {100, 100});
  g->AddComponent<Image>();
  auto* h = g->AddComponent<Hover>();
  PointerAt({800, 450});
  // Still inside the widget, which spans 750 to 850 across and 400 to 500 down, so no second enter
  // may be counted.
  PointerAt({810, 455});
  PointerAt({10, 10});
  EXPECT_EQ(h->enters, 1);
  EXPECT_EQ(h->exits, 1);
}

TEST_F(UiFixture, TypingGoesToTheFocusedInputWithinItsLimits) {
  auto* g = Widget("enterKeyInput", {0.5f, 0.5f}, {0, 0}, {300, 60});
  auto* field = g->AddComponent<InputField>();
  g->AddComponent<Image>();
  field->characterLimit = 6;
  field->contentType = InputField::ContentType::IntegerNumber;
  std::string ended;
  field->onEndEdit.AddListener([&](const std::string& t) { ended = t; });
  w.input().AddText("12");
  w.Tick(0.016f);
  EXPECT_EQ(field->text(), "") << "not focused yet";
  ClickAt({800, 450});
  EXPECT_TRUE(field->focused());
  w.input().AddText("12a34567");
  w.Tick(0.016f);
  // The letter is dropped and the seven digits left are cut to the limit of six. The earlier "12"
  // was not kept for later, or the text would start with "1212".
  EXPECT_EQ(field->text(), "123456");
  w.input().PressKey("Backspace");
  w.Tick(0.016f);
  w.input().ReleaseKey("Backspace");
  EXPECT_EQ(field->text(), "12345");
  w.input().PressKey("Return");
  w.Tick(0.016f);
  EXPECT_FALSE(field->focused());
  EXPECT_EQ(ended, "12345");
  InputField name;
  name.characterLimit = 3;
  // The three accepted letters take two bytes each in UTF-8, so a byte limit of 3 would cut inside
  // the second one.
  name.Type("Öçü€x");
  EXPECT_EQ(name.text(), "Öçü") << "the limit counts characters, not bytes";
}

TEST_F(UiFixture, DropdownSliderAndToggleClampAndNotify) {
  Dropdown d;
  d.options = {"english", "german", "spanish"};
  int told = -1;
  d.onValueChanged.AddListener([&](int v) { told = v; });
  // Index 9 is past the end and clamps to 2, the last of three options; listeners get the clamped
  // value.
  d.SetValue(9);
  EXPECT_EQ(d.value(), 2);
  EXPECT_EQ(told, 2);
  told = -1;
  d.SetValueWithoutNotify(0);
  EXPECT_EQ(told, -1);
  Slider s;
  s.SetValue(1.5f);
  EXPECT_FLOAT_EQ(s.value(), 1.0f);
  EXPECT_FLOAT_EQ(s.normalizedValue(), 1.0f);
}

}  // namespace
}  // namespace hb
