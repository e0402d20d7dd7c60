// Real window events in the garage: mouse motion turns the view once the pointer is locked,
// Escape and panels free the pointer and play takes it again, and with touch controls a drag on
// the look area turns the view. The events go through SDL's own queue, as a player's would.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <memory>

#include "client/render/WorldScene.h"
#include "client_fixture.h"
#include "content/Content.h"
#include "game/interaction/PlayerRay.h"
#include "game/lobby/PlayPointer.h"
#include "net/Network.h"
#include "net/loopback/LoopbackHub.h"

namespace hb::client::testing {
namespace {

struct PlayInput : ClientTest {
  net::LoopbackHub hub;
  std::unique_ptr<World> world;

  void SetUp() override {
    ClientTest::SetUp();
    if (!client) return;
    world = std::make_unique<World>(WorldOptions{.name = "play", .seed = 3, .echoLog = false});
    content::RegisterContent(*world);
    net::Network& n = net::Network::Install(*world, hub.Connector());
    n.SetNickname("Ann");
    n.SetLocalPlayerProperties({{"playerselectionmodel", Value(int32_t{4})}});
    client->SetTouch(false);
    client->Attach(*world);
    n.SetOfflineMode(true);
    n.CreateRoom("alone");
    for (int i = 0; i < 30 && !n.InRoom(); ++i) Frames(*world, 1);
    n.LoadLevel("Garage");
    for (int i = 0; i < 120 && !PlayPointer::LocalPlayerRay(*world); ++i) Frames(*world, 1);
    Frames(*world, 5);
    ASSERT_NE(PlayPointer::LocalPlayerRay(*world), nullptr) << "the garage spawned the player";
  }
  void TearDown() override {
    if (client) client->SetTouch(false);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  bool Locked() { return world->input().pointerLocked && client->window().pointerLocked(); }
  float Yaw() {
    Vec3 f = ActiveCamera(*world)->transform().forward();
    return std::atan2(f.x, f.z);
  }
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static void Motion(int dx, int dy, int x = 640, int y = 360, Uint32 state = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x, e.motion.y = y, e.motion.xrel = dx, e.motion.yrel = dy, e.motion.state = state;
    Push(e);
  }
  static void Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    Push(e);
  }
  static void Button(bool down, int x = 640, int y = 360) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x, e.button.y = y;
    Push(e);
  }
  /// Turn of the view (radians) after some mouse motion to the right.
  float TurnAfterMotion() {
    float before = Yaw();
    for (int i = 0; i < 10; ++i) {
      Motion(20, 0);
      Frames(*world, 1);
    }
    Frames(*world, 5);
    return std::remainder(Yaw() - before, 2 * static_cast<float>(M_PI));
  }
};

TEST_F(PlayInput, MouseMotionTurnsTheViewWhileThePointerIsLocked) {
  EXPECT_TRUE(Locked()) << "play locks the pointer";
  EXPECT_FALSE(world->input().pointerVisible);
  EXPECT_GT(std::fabs(TurnAfterMotion()), 0.2f) << "moving the mouse turns the view";
}

// Escape opens the pause menu, whose buttons need the pointer; Escape again closes it and play
// takes the pointer back at once.
TEST_F(PlayInput, EscapeFreesThePointerForThePauseMenuAndClosingItTakesItBack) {
  auto escape = [&] {
    Key(SDLK_ESCAPE, true);
    Frames(*world, 1);
    Key(SDLK_ESCAPE, false);
    Frames(*world, 2);
  };
  escape();
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(world->input().pointerVisible);
  EXPECT_LT(std::fabs(TurnAfterMotion()), 1e-4f) << "a free pointer does not turn the view";
  Button(true);
  Button(false);
  Frames(*world, 2);
  EXPECT_FALSE(Locked()) << "a click on the pause menu is for its buttons";
  escape();
  EXPECT_TRUE(Locked()) << "closing the pause menu takes the pointer again";
  EXPECT_GT(std::fabs(TurnAfterMotion()), 0.2f);
}

TEST_F(PlayInput, APanelFreesThePointerAndClosingItTakesItBack) {
  PlayerRay* ray = PlayPointer::LocalPlayerRay(*world);
  ray->freeze = true;  // what a seat, a document or the pause menu does
  Frames(*world, 2);
  EXPECT_FALSE(Locked());
  ray->freeze = false;
  Frames(*world, 2);
  EXPECT_TRUE(Locked());
  ray->freeze = true;
  ray->die = true;  // a downed player is frozen but keeps looking around
  Frames(*world, 2);
  EXPECT_TRUE(Locked());
}

TEST_F(PlayInput, WithTouchControlsADragOnTheLookAreaTurnsTheView) {
  client->SetTouch(true);
  Frames(*world, 2);
  EXPECT_TRUE(world->input().pointerLocked) << "the controls show in play";
  EXPECT_FALSE(client->window().pointerLocked()) << "a touch screen has no pointer to lock";
  const float before = Yaw();
  auto finger = [](Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x, e.tfinger.y = y;
    Push(e);
  };
  finger(SDL_FINGERDOWN, 0.5f, 0.4f);
  Frames(*world, 1);
  for (int i = 1; i <= 10; ++i) {
    finger(SDL_FINGERMOTION, 0.5f + 0.02f * static_cast<float>(i), 0.4f);
    Frames(*world, 1);
  }
  finger(SDL_FINGERUP, 0.7f, 0.4f);
  Frames(*world, 5);
  EXPECT_GT(std::fabs(std::remainder(Yaw() - before, 2 * static_cast<float>(M_PI))), 0.2f);
  // The mouse stands in for a finger with --touch: a held drag turns the view as well.
  const float mid = Yaw();
  Button(true, 700, 300);
  for (int i = 1; i <= 10; ++i) {
    Motion(0, 0, 700 + 20 * i, 300, SDL_BUTTON_LMASK);
    Frames(*world, 1);
  }
  Button(false, 900, 300);
  Frames(*world, 5);
  EXPECT_GT(std::fabs(std::remainder(Yaw() - mid, 2 * static_cast<float>(M_PI))), 0.2f);
}

// The captions of the touch buttons are in the player's language and fit their circles, however
// long the word; a sign stays as it is.
TEST_F(PlayInput, TouchButtonCaptionsAreTranslatedAndFitTheirCircles) {
  client->SetTouch(true);
  const struct {
    const char* language;
    const char* crouch;
  } cases[] = {{"english", "Crouch"}, {"german", "Ducken"}, {"russian", "Присесть"}, {"japanese", "しゃがむ"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    world->settings().SetString("language", c.language);
    Frames(*world, 1);
    const auto& labels = client->touchControls().drawnLabels();
    ASSERT_EQ(labels.size(), client->touchControls().buttons().size());
    std::vector<std::string> texts;
    for (const auto& label : labels) {
      texts.push_back(label.text);
      EXPECT_GT(label.width, 0) << label.text;
      EXPECT_LE(label.width, label.room) << label.text << " does not fit its circle";
    }
    const auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    EXPECT_TRUE(has("II"));
    EXPECT_TRUE(has(c.crouch));
  }
}

}  // namespace
}  // namespace hb::client::testing
