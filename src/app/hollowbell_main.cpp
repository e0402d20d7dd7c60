// hollowbell: the game. One World, shown and heard through the game client, ticked once per
// displayed frame with an upper bound on the frame time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "client/GameClient.h"
#include "client/Showcase.h"
#include "client/platform/Clock.h"
#include "content/Content.h"
#include "engine/core/World.h"
#include "game/lobby/LanHosting.h"
#include "game/lobby/OperationTarget.h"
#include "game/lobby/QuitRequest.h"
#include "net/Network.h"
#include "net/enet/RegionConnector.h"

namespace {

constexpr float kMaxFrameSeconds = 0.1f;  // a long stall plays as a slow frame, not a jump
constexpr float kScreenshotFrameSeconds = 1.0f / 60.0f;
constexpr int kShowcaseSceneIndex = 99;  // out of the way of the game's own scenes

struct Options {
  hb::client::ClientOptions client;
  std::string settingsPath;
  std::string screenshotPath;
  int frames = 60;
  bool showcase = false;
  /// Named operations run once the first scene has loaded, as if their buttons were pressed.
  std::vector<std::string> operations;
  /// The World's random seed; fresh per start unless given (room codes, spawn points, names).
  std::optional<uint64_t> seed;
};

void PrintHelp() {
  std::printf(
      "Usage: hollowbell [options]\n"
      "  --window WxH        window size in pixels (default 1280x720); the window is resizable\n"
      "  --fullscreen        start full screen (F11 switches)\n"
      "  --settings PATH     the settings file (default: %s)\n"
      "  --touch             show the on-screen joystick and buttons\n"
      "  --no-audio          run without sound\n"
      "  --showcase          start in the built-in showcase scene instead of the main menu\n"
      "  --screenshot PATH   render --frames frames, write the last one as a PNG and exit\n"
      "  --frames N          frames to render before the screenshot (default 60)\n"
      "  --op CLASS.METHOD[@SECONDS]\n"
      "                      run a named operation as its button would, SECONDS after the first\n"
      "                      scene has loaded (repeatable; e.g. MenuNetworkManager.SingleplayerStart)\n"
      "  --seed N            seed the game's random numbers (default: a fresh seed every start)\n"
      "  --help              this text\n"
      "Without a display, run it under a virtual one: xvfb-run -a -s \"-screen 0 1280x720x24\" hollowbell ...\n",
      hb::Settings::DefaultPath().c_str());
}

bool ParseSize(const char* s, int& w, int& h) {
  return std::sscanf(s, "%dx%d", &w, &h) == 2 && w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
}

// Returns the options, or nothing after printing help or an error (the exit code in `code`).
std::optional<Options> Parse(int argc, char** argv, int& code) {
  Options o;
  o.settingsPath = hb::Settings::DefaultPath();
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--help" || a == "-h") {
      PrintHelp();
      code = 0;
      return std::nullopt;
    } else if (a == "--window") {
      const char* v = value();
      if (!v || !ParseSize(v, o.client.window.width, o.client.window.height)) {
        std::fprintf(stderr, "hollowbell: --window needs a size like 1280x720\n");
        code = 2;
        return std::nullopt;
      }
    } else if (a == "--fullscreen") {
      o.client.window.fullscreen = true;
    } else if (a == "--touch") {
      o.client.touch = true;
    } else if (a == "--no-audio") {
      o.client.audio = false;
    } else if (a == "--showcase") {
      o.showcase = true;
    } else if (a == "--op") {
      const char* v = value();
      if (!v || !std::strchr(v, '.')) {
        std::fprintf(stderr, "hollowbell: --op needs an operation like MenuNetworkManager.SingleplayerStart\n");
        code = 2;
        return std::nullopt;
      }
      o.operations.emplace_back(v);
    } else if (a == "--seed") {
      const char* v = value();
      char* end = nullptr;
      unsigned long long n = v ? std::strtoull(v, &end, 10) : 0;
      if (!v || *end != '\0') {
        std::fprintf(stderr, "hollowbell: --seed needs a whole number\n");
        code = 2;
        return std::nullopt;
      }
      o.seed = n;
    } else if (a == "--settings" || a == "--screenshot" || a == "--frames") {
      const char* v = value();
      char* end = nullptr;
      long n = v ? std::strtol(v, &end, 10) : 0;
      if (!v || (a == "--frames" && (*end != '\0' || n < 1 || n > 1000000))) {
        std::fprintf(stderr, "hollowbell: %s needs %s\n", a.c_str(), a == "--frames" ? "a positive number" : "a path");
        code = 2;
        return std::nullopt;
      }
      if (a == "--settings") o.settingsPath = v;
      else if (a == "--screenshot") o.screenshotPath = v;
      else o.frames = static_cast<int>(n);
    } else {
      std::fprintf(stderr, "hollowbell: unknown option %s (see --help)\n", a.c_str());
      code = 2;
      return std::nullopt;
    }
  }
  return o;
}

// Runs a named operation on the component the local player's own button would reach (their own
// lobby row, their own player object).
bool RunOperation(hb::World& world, const std::string& op) {
  hb::Component* target = hb::LocalOperationTarget(hb::net::Network::Of(world), world.FindOperationTargets(op));
  if (!target) return false;
  hb::World::Scope scope(world);
  return target->CallMethod(op.substr(op.find('.') + 1), {});
}

// Runs the --op operations: each at its time (seconds of world time after the first scene
// finished loading; "CLASS.METHOD@SECONDS", at once without a time), after a frame.
class StartOperations {
 public:
  explicit StartOperations(const std::vector<std::string>& ops) {
    for (const std::string& op : ops) {
      size_t at = op.find('@');
      pending_.push_back({op.substr(0, at), at == std::string::npos ? 0.0f : std::strtof(op.c_str() + at + 1, nullptr)});
    }
  }
  bool timed() const {
    return std::any_of(pending_.begin(), pending_.end(), [](const Pending& p) { return p.at > 0; });
  }
  void AfterFrame(hb::World& world) {
    if (pending_.empty()) return;
    if (!loadedAt_) {
      if (world.scenes().pending()) return;
      loadedAt_ = world.time().time;
    }
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (world.time().time - *loadedAt_ + 1e-4f < it->at) {
        ++it;
        continue;
      }
      if (!RunOperation(world, it->name))
        std::fprintf(stderr, "hollowbell: no operation %s in this scene\n", it->name.c_str());
      it = pending_.erase(it);
    }
  }

 private:
  struct Pending {
    std::string name;
    float at;
  };
  std::vector<Pending> pending_;
  std::optional<float> loadedAt_;
};

int RunScreenshot(hb::client::GameClient& client, hb::World& world, const Options& o) {
  StartOperations start(o.operations);
  // Timed operations keep to the clock, so two game windows driven this way stay in step.
  const bool paced = start.timed();
  const hb::client::Clock clock;
  for (int i = 0; i < o.frames; ++i) {
    if (paced) {
      double due = i * kScreenshotFrameSeconds, now = clock.Seconds();
      if (now < due) hb::client::Clock::Sleep(due - now);
    }
    client.Step(world, kScreenshotFrameSeconds);
    start.AfterFrame(world);
    client.Render(world);
    if (i + 1 == o.frames) {
      hb::client::Image shot = client.Screenshot();
      std::string error;
      if (!hb::client::WritePng(o.screenshotPath, shot, &error)) {
        std::fprintf(stderr, "hollowbell: %s\n", error.c_str());
        return 1;
      }
      std::printf("hollowbell: wrote %s (%dx%d, frame %d)\n", o.screenshotPath.c_str(), shot.width, shot.height, o.frames);
    }
    client.Present();
  }
  return 0;
}

int RunGame(hb::client::GameClient& client, hb::World& world, const Options& o) {
  StartOperations start(o.operations);
  const hb::client::Clock clock;
  double last = clock.Seconds();
  for (;;) {
    double now = clock.Seconds();
    float dt = static_cast<float>(now - last);
    last = now;
    if (dt > kMaxFrameSeconds) dt = kMaxFrameSeconds;
    if (!client.Frame(world, dt)) return 0;  // the window was closed
    start.AfterFrame(world);
    if (world.Asset<hb::QuitRequest>().requested) return 0;  // the menu's quit button
  }
}

uint64_t FreshSeed() {
  std::random_device device;
  uint64_t clock = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return (static_cast<uint64_t>(device()) << 32 ^ device()) ^ clock;
}

}  // namespace

int main(int argc, char** argv) {
  int code = 0;
  std::optional<Options> options = Parse(argc, argv, code);
  if (!options) return code;
  bool screenshot = !options->screenshotPath.empty();
  if (screenshot) options->client.window.vsync = false;

  // Every start draws its own seed: with one fixed seed every player's machine would make the
  // same room codes, nickname numbers and spawn choices.
  const uint64_t seed = options->seed ? *options->seed : FreshSeed();
  hb::World world({.name = "game", .seed = seed, .settingsPath = options->settingsPath});
  hb::content::RegisterContent(world);
  hb::client::RegisterShowcase(world, kShowcaseSceneIndex);
  // The default region is served by a relay inside the game, found or started on first connect.
  auto relay = std::make_shared<hb::net::EmbeddedRelay>(hb::net::EmbeddedRelayOptions::FromSettings(world.settings()));
  hb::net::Network::Install(world, hb::net::RegionConnector(world.settings(), relay));
  // "Host on this network": the relay moves onto every interface, and stays there next time.
  world.Asset<hb::LanHosting>().start = [relay, &world]() -> std::string {
    world.settings().SetString(hb::net::EmbeddedRelayOptions::kBindKey, hb::net::EmbeddedRelay::kEveryInterface);
    std::optional<hb::net::Endpoint> at = relay->HostOnLocalNetwork();
    return at ? at->ToString() : std::string();
  };

  std::string error;
  auto client = hb::client::GameClient::Create(options->client, &error);
  if (!client) {
    std::fprintf(stderr, "hollowbell: %s\n", error.c_str());
    return 1;
  }
  client->Attach(world);
  world.scenes().Load(options->showcase ? kShowcaseSceneIndex : 0);
  return screenshot ? RunScreenshot(*client, world, *options) : RunGame(*client, world, *options);
}
