#pragma once
// One game client (window, OpenGL, fonts) per test process, opened on first use. The tests that
// need it skip, naming xvfb-run, when there is no display; `make test` provides one.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "client/GameClient.h"
#include "engine/core/World.h"

namespace hb::client::testing {

inline GameClient* SharedClient(std::string* why) {
  static std::string error;
  static std::unique_ptr<GameClient> client = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // the sound path runs, silently
    ClientOptions o;
    o.window.width = 1280;
    o.window.height = 720;
    o.window.vsync = false;
    return GameClient::Create(o, &error);
  }();
  if (why) *why = error;
  return client.get();
}

struct ClientTest : ::testing::Test {
  GameClient* client = nullptr;
  void SetUp() override {
    std::string why;
    client = SharedClient(&why);
    if (!client) GTEST_SKIP() << "no game client (" << why << "); run the tests under xvfb-run";
    SDL_SetWindowSize(client->window().sdl(), 1280, 720);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  /// Frames of 1/60 s: events, tick, sound, and a rendered picture (left unpresented).
  void Frames(World& w, int n) {
    for (int i = 0; i < n; ++i) {
      client->Step(w, 1.0f / 60.0f);
      client->Render(w);
      if (i + 1 < n) client->Present();
    }
  }
};

inline float Luma(const uint8_t* p) { return 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]; }

/// Mean luminance (0 to 255) of a rectangle of an image.
inline float MeanLuma(const Image& img, int x0, int y0, int x1, int y1) {
  double sum = 0;
  long n = 0;
  for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x, ++n)
      sum += Luma(&img.rgba[(static_cast<size_t>(y) * img.width + x) * 4]);
  return n ? static_cast<float>(sum / static_cast<double>(n)) : 0.0f;
}

}  // namespace hb::client::testing
