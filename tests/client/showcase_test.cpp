// The showcase scene through the whole client: its picture, its texts in ten languages, and its
// widgets driven by synthesised SDL pointer and keyboard events.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "client/Showcase.h"
#include "client/ui/WidgetGeometry.h"
#include "client_fixture.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "png_reader.h"
#include "scratch_dir.h"

namespace hb::client {
namespace {

using testing::Luma;
using testing::MeanLuma;

// Runs the showcase scene in a real client: the tests queue SDL events, step frames, and read the
// outcome from components, settings, the mixer and rendered images. SetUp builds the world,
// attaches the client to it, loads scene 0 and keeps the scene's ShowcaseActions for the tests.
// Mouse, Key and Type only put events in SDL's queue, so a test must call Frames before it checks
// what they did. RectOf gives the tests the laid-out rectangles they aim at, which keeps most
// pointer positions independent of the layout.
struct Showcase : testing::ClientTest {
  // Has to stay declared above w: members are destroyed in reverse order, and the listener set in
  // SetUp writes here.
  std::vector<std::string> sounds;  // outlives the world, which still sounds while it ends
  std::unique_ptr<World> w;
  ShowcaseActions* actions = nullptr;

  void SetUp() override {
    testing::ClientTest::SetUp();
    if (!client) return;
    w = std::make_unique<World>(WorldOptions{.echoLog = false});
    RegisterShowcase(*w, 0);
    client->Attach(*w);
    // Set before the scene loads, so clips that start with the scene are recorded as well.
    w->audio().SetListener([this](const SoundEvent& e) { sounds.push_back(e.clip); });
    w->scenes().Load(0);
    Frames(*w, 30);  // the scene loads and the panel has faded in
    actions = w->FindObjectOfType<ShowcaseActions>();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests use actions without
    // checking it.
    ASSERT_NE(actions, nullptr);
  }
  // An unknown name fails the test without stopping it and yields an empty rectangle at the
  // origin.
  ScreenRect RectOf(const char* name) {
    GameObject* g = w->Find(name);
    EXPECT_NE(g, nullptr) << name;
    return g ? w->ui().RectOf(*g) : ScreenRect{};
  }
  // SDL copies the event into its queue, so the address of the parameter is good enough.
  static void Push(SDL_Event e) { SDL_PushEvent(&e); }
  // For motion, button tells which button is held during the move, and 0 means none. The zero is
  // tested first because SDL_BUTTON shifts by button - 1. Positions are cut to whole pixels.
  static void Mouse(Uint32 type, Vec2 p, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = static_cast<int>(p.x), e.motion.y = static_cast<int>(p.y);
      e.motion.state = button ? SDL_BUTTON(button) : 0;
    } else {
      e.button.x = static_cast<int>(p.x), e.button.y = static_cast<int>(p.y);
      e.button.button = button;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    Push(e);
  }
  // Press and release are a frame apart, so the world runs once with the button down before it
  // comes up.
  void Click(Vec2 p) {
    Mouse(SDL_MOUSEMOTION, p, 0);
    Mouse(SDL_MOUSEBUTTONDOWN, p);
    Frames(*w, 1);
    Mouse(SDL_MOUSEBUTTONUP, p);
    Frames(*w, 2);
  }
  // Only the symbol and the state are filled in; scancode, modifiers and repeat count stay zero.
  static void Key(SDL_Keycode k, bool down = true) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    Push(e);
  }
  // The event starts zeroed and the copy stops one byte short of the buffer, so the text is always
  // terminated. SDL2's buffer has 32 bytes, which leaves 31 for the UTF-8 text.
  static void Type(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
    Push(e);
  }
};

TEST_F(Showcase, PictureIsLitOnTheLeftDarkOnTheRightAndWritesAsPng) {
  Image shot = client->Screenshot();
  ASSERT_EQ(shot.width, 1280);
  ASSERT_EQ(shot.height, 720);
  ScratchDir dir;
  ASSERT_TRUE(dir.made());
  std::string path = dir.File("showcase.png"), error;
  ASSERT_TRUE(WritePng(path, shot, &error)) << error;
  std::string why;
  auto back = testing::DecodeStoredPng(testing::ReadFile(path), &why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(back->rgba, shot.rgba) << "the PNG holds the rendered frame";

  // Not blank: many colours and real contrast.
  std::set<uint32_t> colours;
  float lo = 255, hi = 0;
  for (size_t i = 0; i < shot.rgba.size(); i += 4) {
    // Drops the two lowest bits of each channel and packs the remaining six-bit values into one
    // key, so nearly equal shades count once: red 200 and 203 both become 50.
    colours.insert((shot.rgba[i] >> 2) << 12 | (shot.rgba[i + 1] >> 2) << 6 | (shot.rgba[i + 2] >> 2));
    lo = std::min(lo, Luma(&shot.rgba[i]));
    hi = std::max(hi, Luma(&shot.rgba[i]));
  }
  EXPECT_GT(colours.size(), 2000u);
  EXPECT_GT(hi - lo, 200);

  // The 3D view: the lamp-lit half is far brighter than the dark half.
  Image scene = client->SceneImage();
  EXPECT_EQ(scene.height, 500);
  float left = MeanLuma(scene, 0, 0, scene.width / 2, scene.height);
  float right = MeanLuma(scene, scene.width / 2, 0, scene.width, scene.height);
  // The added 5 keeps two nearly black halves from passing on ratio alone. With a right mean of 20
  // the left must exceed 35; with 1 it must exceed 6.5.
  EXPECT_GT(left, right * 1.5f + 5) << "left " << left << " right " << right;

  // And the brightness really comes from the lights: switched off, the left half goes dark.
  actions->SetLampsOn(false);
  // Both light sources have to go, and a frame has to run, before the new image can show the unlit
  // scene.
  actions->SetFlashlight(false);
  Frames(*w, 1);
  Image unlit = client->SceneImage();
  float leftUnlit = MeanLuma(unlit, 0, 0, unlit.width / 2, unlit.height);
  EXPECT_LT(leftUnlit, left * 0.5f) << "lit " << left << " unlit " << leftUnlit;
}

// Checks each language twice: a layout in a generous box must find every glyph, and the screenshot
// must show bright pixels where the scene placed that line. The first alone would miss text that
// is laid out but never drawn.
TEST_F(Showcase, EveryLanguageIsWrittenWithRealGlyphs) {
  Image shot = client->Screenshot();
  EXPECT_EQ(client->uiStats().missingGlyphs, 0);
  for (const LanguageLine& line : ShowcaseLanguageLines()) {
    TextLayout layout = client->text().Layout(line.text, TextStyle{20}, {0, 0, 2000, 100}, TextOptions{});
    EXPECT_EQ(layout.missing, 0) << line.language << ": a code point no font has";
    EXPECT_GT(layout.width, 50) << line.language;
    // Light glyph pixels on the dark panel, inside the text's own rectangle.
    ScreenRect r = RectOf((std::string("text ") + line.language).c_str());
    int ink = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x)
        if (Luma(&shot.rgba[(static_cast<size_t>(y) * shot.width + x) * 4]) > 150) ++ink;
    EXPECT_GT(ink, 300) << line.language << " drew too little";
  }
  // The check can fail: a code point no installed font has is counted.
  EXPECT_EQ(client->text().Layout("a\U0010FFFDb", TextStyle{20}, {0, 0, 500, 50}, TextOptions{}).missing, 1);
}

TEST_F(Showcase, ClickingTheButtonRunsItsOperation) {
  ScreenRect button = RectOf("bell button");
  Click({button.x - 40, button.y - 40});
  EXPECT_EQ(actions->bellRings, 0) << "a click beside the button does nothing";
  Click(button.center());
  EXPECT_EQ(actions->bellRings, 1);
  EXPECT_EQ(actions->status->text, "The bell rang 1 time");
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "school bell"), sounds.end()) << "the bell is heard";
  EXPECT_GE(client->mixer().voiceCount(), 2u) << "the rain and the bell sound together";
}

// Compares the same patch of the button in two screenshots, one with the pointer over it and one
// with the pointer moved to a corner of the window, so only the hover state should differ.
TEST_F(Showcase, HoverAndPressShowOnTheButton) {
  ScreenRect button = RectOf("bell button");
  auto* b = w->Find("bell button")->GetComponent<Button>();
  Mouse(SDL_MOUSEMOTION, button.center(), 0);
  Frames(*w, 1);
  EXPECT_TRUE(b->hovered());
  Image hovered = client->Screenshot();
  Mouse(SDL_MOUSEMOTION, {10, 10}, 0);
  Frames(*w, 1);
  EXPECT_FALSE(b->hovered());
  Image normal = client->Screenshot();
  auto luma = [&](const Image& img) {
    // The patch is 25 by 10 pixels and starts 5 pixels inside the button's top left corner, clear
    // of its edge.
    return MeanLuma(img, static_cast<int>(button.x + 5), static_cast<int>(button.y + 5), static_cast<int>(button.x + 30),
                    static_cast<int>(button.y + 15));
  };
  EXPECT_GT(luma(hovered), luma(normal) + 5);
}

TEST_F(Showcase, TypingIntoTheInputChangesItsText) {
  struct InteractProbe : Behaviour {
    int presses = 0;
    // Adds 1 for a frame in which the button goes down and 0 otherwise, so a held key is not
    // counted again.
    void Update() override { presses += world().input().GetButtonDown("Interact"); }
  };
  InteractProbe* probe = nullptr;
  {
    World::Scope s(*w);
    probe = w->CreateObject("probe")->AddComponent<InteractProbe>();
  }
  auto* field = w->Find("nickname")->GetComponent<InputField>();
  Click(RectOf("nickname").center());
  ASSERT_TRUE(field->focused());
  // A real keyboard sends a key event as well as the text event, so both are queued to show that
  // the focused field keeps the key from the game.
  Key(SDLK_e);  // a game key while typing types, and does not interact
  Type("Zoë");
  Frames(*w, 2);
  // Lets go of E so that the press near the end of the test starts from a released key.
  Key(SDLK_e, false);
  EXPECT_EQ(field->text(), "Zoë");
  EXPECT_EQ(probe->presses, 0);
  // In UTF-8 ë takes two bytes, so the field has to shrink from four bytes to two; removing a
  // single byte would leave a broken sequence.
  Key(SDLK_BACKSPACE);
  Frames(*w, 1);
  Key(SDLK_BACKSPACE, false);
  EXPECT_EQ(field->text(), "Zo") << "backspace removes the whole last letter";
  Key(SDLK_RETURN);
  Frames(*w, 1);
  Key(SDLK_RETURN, false);
  EXPECT_FALSE(field->focused());
  Type("x");
  Key(SDLK_e);
  Frames(*w, 2);
  EXPECT_EQ(field->text(), "Zo") << "typing reaches no field once it lost the focus";
  EXPECT_EQ(probe->presses, 1) << "and E interacts again";
}

// Presses near the right end, drags left in steps and lets go far outside the slider. The value
// has to follow the held pointer beyond the widget, stop at 0, and reach the stored setting and
// the mixer too.
TEST_F(Showcase, DraggingTheSliderSetsTheMasterVolume) {
  ScreenRect s = RectOf("volume");
  Mouse(SDL_MOUSEMOTION, {s.x + s.w - 2, s.center().y}, 0);
  Mouse(SDL_MOUSEBUTTONDOWN, {s.x + s.w - 2, s.center().y});
  Frames(*w, 1);
  Mouse(SDL_MOUSEMOTION, {s.x + s.w * 0.3f, s.center().y});
  Frames(*w, 1);
  Mouse(SDL_MOUSEMOTION, {s.x - 200, s.center().y});  // past the end: the least
  // No frame runs between the last move and the release, so the move must still count when both
  // arrive together.
  Mouse(SDL_MOUSEBUTTONUP, {s.x - 200, s.center().y});
  Frames(*w, 1);
  auto* slider = w->Find("volume")->GetComponent<Slider>();
  EXPECT_FLOAT_EQ(slider->value(), 0);
  // The fallback of -1 tells a setting that was never stored from a stored 0.
  EXPECT_FLOAT_EQ(w->settings().GetFloat("mastervolume", -1), 0);
  EXPECT_FLOAT_EQ(client->mixer().masterVolume, 0);
  // The centre would give a middle value if the drag were still going on, so an unchanged 0 shows
  // that the release ended it.
  Mouse(SDL_MOUSEMOTION, {s.center().x, s.center().y}, 0);
  Frames(*w, 1);
  EXPECT_FLOAT_EQ(slider->value(), 0) << "moving over it without a press changes nothing";
}

TEST_F(Showcase, ADropdownRowTakesTheClickAndTheSwitchToggles) {
  auto* drop = w->Find("language")->GetComponent<Dropdown>();
  auto* toggle = w->Find("flashlight switch")->GetComponent<Toggle>();
  ASSERT_TRUE(toggle->isOn());
  Click(RectOf("language").center());
  ASSERT_TRUE(drop->expanded);
  // The open list lies over the switch; a click where they overlap picks the row only.
  std::vector<ScreenRect> rows = DropdownRows(RectOf("language"), 10, w->ui().screenSize);
  ScreenRect sw = RectOf("flashlight switch");
  int row = -1;
  Vec2 spot;
  for (int i = 0; i < 10 && row < 0; ++i) {
    // The overlap runs from the larger start to the smaller end. A row from 100 to 300 and a
    // switch from 250 to 350 share 250 to 300; a negative difference means they do not touch.
    float x0 = std::max(rows[i].x, sw.x), x1 = std::min(rows[i].x + rows[i].w, sw.x + sw.w);
    float y0 = std::max(rows[i].y, sw.y), y1 = std::min(rows[i].y + rows[i].h, sw.y + sw.h);
    // Takes the first row that shares more than 4 pixels with the switch both ways, so the
    // midpoint still lies inside both after Mouse cuts it to whole pixels.
    if (x1 - x0 > 4 && y1 - y0 > 4) row = i, spot = {(x0 + x1) / 2, (y0 + y1) / 2};
  }
  ASSERT_GE(row, 0) << "the showcase's list covers the switch";
  Click(spot);
  EXPECT_EQ(drop->value(), row);
  EXPECT_FALSE(drop->expanded);
  EXPECT_TRUE(toggle->isOn()) << "the row's click reached nothing beneath it";

  // With the list closed the switch is uncovered and takes the click itself.
  Click(sw.center());
  EXPECT_FALSE(toggle->isOn());
  // The flashlight object is expected to be off by now, hence the search that includes inactive
  // objects.
  EXPECT_FALSE(w->FindIncludingInactive("flashlight")->activeSelf());
}

TEST_F(Showcase, TheViewKeepsTheWindowsAspect) {
  struct Case {
    int w, h, viewW;
  };
  // The view is 500 high and as wide as the window's aspect asks: 1280 / 720 * 500 = 888.9,
  // rounded to 889, while 1000 by 1000 gives 500.
  for (Case c : {Case{1000, 1000, 500}, Case{1280, 720, 889}, Case{800, 500, 800}}) {
    SDL_SetWindowSize(client->window().sdl(), c.w, c.h);
    // The display server applies the size in its own time, which a busy machine stretches.
    const Uint64 deadline = SDL_GetTicks64() + 10000;
    // Waits up to ten seconds for both sides to match, pumping SDL so that the resize can arrive
    // without running a world frame. On a timeout the asserts below report the size reached.
    while ((client->window().width() != c.w || client->window().height() != c.h) && SDL_GetTicks64() < deadline) {
      SDL_PumpEvents();
      SDL_Delay(5);
    }
    ASSERT_EQ(client->window().width(), c.w);
    ASSERT_EQ(client->window().height(), c.h);
    Frames(*w, 1);
    EXPECT_EQ(client->SceneImage().width, c.viewW) << c.w << "x" << c.h;
    EXPECT_EQ(client->SceneImage().height, 500);
    EXPECT_EQ(client->Screenshot().width, c.w);
    EXPECT_EQ(w->ui().screenSize.x, static_cast<float>(c.w)) << "the interface lays out on the whole window";
  }
}

}  // namespace
}  // namespace hb::client
