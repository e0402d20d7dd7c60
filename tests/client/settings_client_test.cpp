// The Settings panel through real window events: a click on a bind button, then the new key;
// Escape cancels without reaching the game; the volumes reach the mixer; the crosshair's two looks.
#include <gtest/gtest.h>

#include "client_fixture.h"
#include "content/build/UiBuilder.h"
#include "content/player/SettingsScreen.h"
#include "engine/ui/UiSystem.h"
#include "game/lobby/PlayerPreferences.h"
#include "game/lobby/SettingsPanel.h"

namespace hb::client {
namespace {

struct SettingsClient : testing::ClientTest {
  std::unique_ptr<World> w;
  SettingsPanel* panel = nullptr;

  void SetUp() override {
    testing::ClientTest::SetUp();
    if (!client) return;
    w = std::make_unique<World>(WorldOptions{.echoLog = false});
    World::Scope s(*w);
    content::UiBuilder ui(*w, nullptr);
    panel = content::BuildSettingsPanel(ui, &ui.Canvas("Canvas")->transform());
    client->Attach(*w);
    panel->Open();
    Frames(*w, 3);
  }
  static void Push(SDL_Event e) { SDL_PushEvent(&e); }
  // Aims at the centre of the named object's rectangle and runs a frame after the press and
  // another after the release, so the UI meets them one at a time. An unknown name fails the test
  // but only leaves this function; the calling test runs on.
  void Click(const char* name) {
    GameObject* g = w->Find(name);
    ASSERT_NE(g, nullptr) << name;
    Vec2 p = w->ui().RectOf(*g).center();
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = static_cast<int>(p.x), m.motion.y = static_cast<int>(p.y);
    for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
      Push(m);  // again before the release: other windows on a shared test display move the pointer too
      SDL_Event b{};
      b.type = type;
      b.button.x = m.motion.x, b.button.y = m.motion.y;
      b.button.button = SDL_BUTTON_LEFT;
      b.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      Push(b);
      Frames(*w, 1);
    }
  }
  // Polls the events by itself before running the frame, because the press has to be looked at
  // while it is still waiting for the coming tick. Only the key-down half is recorded, so the
  // release does not overwrite the answer.
  void Key(SDL_Keycode k) {
    for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
      SDL_Event e{};
      e.type = type;
      e.key.keysym.sym = k;
      e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      Push(e);
      client->PollEvents(*w);
      if (type == SDL_KEYDOWN) downThisFrame = PendingPress("Interact");
      Frames(*w, 1);
    }
  }
  // Whether the button was pressed by the events of this frame (seen in the coming tick).
  bool PendingPress(const std::string& button) {
    // BeginFrame runs on a copy, so looking ahead does not use up the press in the world's own
    // input.
    Input copy = w->input();
    copy.BeginFrame();
    return copy.GetButtonDown(button);
  }
  // Whether the last Key call pressed "Interact", whichever key was sent; it keeps its value until
  // the next call.
  bool downThisFrame = false;
};

TEST_F(SettingsClient, AClickedBindButtonTakesTheNextKeyAndTheGameThenAnswersToIt) {
  Click("bind Interact");
  EXPECT_EQ(w->Asset<PreferencesState>().capturing, "Interact");
  Key(SDLK_r);
  EXPECT_FALSE(downThisFrame) << "the key that is being bound reaches no game button";
  // The new key has to arrive in three places: the saved setting, the client's own binding table
  // and the caption on the panel.
  EXPECT_EQ(BindingOf(w->settings(), "Interact"), std::vector<std::string>{"R"});
  EXPECT_EQ(client->bindings().CodesOf("Interact"), std::vector<std::string>{"R"});
  EXPECT_EQ(w->Find("bind Interact keys")->GetComponent<Text>()->text, "R");
  // The same key as before, but the capture ended with the first press, so this one goes to the
  // game.
  Key(SDLK_r);
  EXPECT_TRUE(downThisFrame) << "R now presses Interact";
}

TEST_F(SettingsClient, EscapeCancelsTheWaitAndDoesNotPauseTheGame) {
  panel->StartCapture("jump");
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  Push(e);
  // No frame is run here: polling alone must end the capture and keep Escape from the game's
  // buttons.
  client->PollEvents(*w);
  EXPECT_FALSE(PendingPress("exitpaper"));
  EXPECT_EQ(w->Asset<PreferencesState>().capturing, "");
  EXPECT_EQ(BindingOf(w->settings(), "jump"), std::vector<std::string>{"Space"});
}

TEST_F(SettingsClient, TheMasterVolumeSliderReachesTheMixerAtOnce) {
  panel->masterSlider->SetValue(0.25f);
  // One frame is all the slider's value gets to reach both the mixer and the settings.
  Frames(*w, 1);
  EXPECT_FLOAT_EQ(client->mixer().masterVolume, 0.25f);
  EXPECT_FLOAT_EQ(w->settings().GetFloat(PlayerPreferences::kMasterKey), 0.25f);
}

TEST_F(SettingsClient, TheCrosshairIsBrighterWhenItRestsOnSomething) {
  panel->Close();
  content::UiBuilder ui(*w, nullptr);
  GameObject* c = ui.Node("crosshair", &w->Find("Canvas")->transform(), {0.5f, 0.5f}, {}, {26, 26});
  // Within hb::client a plain Image is the pixel buffer a screenshot returns, so the UI component
  // needs its namespace spelled out.
  auto* img = c->AddComponent<hb::Image>();
  float luma[2];
  // Pass 0 measures the "off" look and pass 1 the "on" look. Both average the same rectangle of
  // the screen, so the difference comes from the sprite and not from what lies behind it.
  for (int on = 0; on < 2; ++on) {
    img->sprite = on ? "crosshairOn" : "crosshairOff";
    Frames(*w, 1);
    Image shot = client->Screenshot();
    ScreenRect r = w->ui().RectOf(*c);
    luma[on] = testing::MeanLuma(shot, static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.w),
                                 static_cast<int>(r.y + r.h));
  }
  EXPECT_GT(luma[1], luma[0] + 10) << "the ring and the fuller dot";
  EXPECT_GT(luma[0], 1) << "the dot shows while nothing is under it";
}

}  // namespace
}  // namespace hb::client
