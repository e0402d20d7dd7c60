// The player's preferences: reading them back (bad values fall back with a log line and nothing
// else of the file is lost), key rebinding with swaps, the Settings panel across a restart, and
// changes reaching the local player at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "content/build/UiBuilder.h"
#include "content/player/SettingsScreen.h"
#include "game/lobby/PlayerPreferences.h"
#include "game/lobby/SettingsPanel.h"
#include "game/player/CameraController.h"
#include "game/player/InputHandler.h"
#include "interaction_fixture.h"

namespace hb::testing {
namespace {

namespace fs = std::filesystem;

// The file is named after the running test, so tests don't share one, and it must be created
// inside a test because the name comes from current_test_info(). The constructor clears what an
// aborted run left behind. Declare it before the world that uses it, so that it is removed after
// that world is gone.
struct TempFile {
  fs::path path;
  TempFile() {
    path = fs::temp_directory_path() /
           ("hb-prefs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".json");
    fs::remove(path);
  }
  ~TempFile() {
    fs::remove(path);
    fs::remove(path.string() + ".tmp");
  }
};

TEST(PlayerPreferences, ABadValueFallsBackToItsDefaultWithALogLine) {
  // `read` is the value expected back. A number out of range is replaced by the default and not
  // clamped: sensitivity 0.1 gives 4 and field of view 500 gives 65. Whole numbers are accepted
  // where a float is expected, and a switch takes 0 or 1, so 2 falls back to off with a log line.
  struct Case { const char* key; Settings::Entry stored; float read; bool logged; };
  const Case cases[] = {
      {"looksensitivity", std::string("fast"), 4, true},   {"looksensitivity", 7.5f, 7.5f, false},
      {"looksensitivity", 0.1f, 4, true},                  {"looksensitivity", 12, 12, false},
      {"fieldofview", 500.0f, 65, true},                   {"fieldofview", 45, 45, false},
      {"mastervolume", -0.5f, 1, true},                    {"musicvolume", 0.4f, 0.4f, false},
      {"invertlook", 1, 1, false},                         {"invertlook", 2, 0, true},
      {"fullscreen", std::string("yes"), 0, true},
  };
  for (const Case& c : cases) {
    Settings s;
    // Each value is stored with the setter of its own type, so that Read really meets text where
    // it expects a number, or an int where it expects a float.
    std::visit([&](auto&& v) {
      using V = std::decay_t<decltype(v)>;
      if constexpr (std::is_same_v<V, int>) s.SetInt(c.key, v);
      else if constexpr (std::is_same_v<V, float>) s.SetFloat(c.key, v);
      else s.SetString(c.key, v);
    }, c.stored);
    std::vector<std::string> log;
    PlayerPreferences p = PlayerPreferences::Read(s, [&](const std::string& l) { log.push_back(l); });
    const std::string key = c.key;
    float read = key == "looksensitivity" ? p.sensitivity
                 : key == "fieldofview"   ? p.fieldOfView
                 : key == "mastervolume"  ? p.masterVolume
                 : key == "musicvolume"   ? p.musicVolume
                 : key == "invertlook"    ? (p.invertY ? 1.0f : 0.0f)
                                          : (p.fullscreen ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(read, c.read) << key;
    // This has to be an ASSERT, because log[0] is read next and would not exist in an empty log.
    ASSERT_EQ(log.size(), c.logged ? 1u : 0u) << key;
    if (c.logged) {
      EXPECT_NE(log[0].find(key), std::string::npos) << log[0];
    }
  }
}

TEST(PlayerPreferences, ACorruptValueLeavesTheRestOfTheFileAsItWas) {
  TempFile file;
  // The stream is a temporary and closes at the end of the statement, so the text is on disk
  // before Open reads it. The JSON true for "fullscreen" is a bad value here, since switches are
  // stored as 0 or 1.
  std::ofstream(file.path) << R"({"playernickname": "Ann", "looksensitivity": "fast", "fullscreen": true,
                                  "musicvolume": 0.4, "binding.Interact": "R"})";
  Settings s;
  std::vector<std::string> log;
  // Open and Read write to the same log, so the count of two below covers both steps, whichever of
  // them reports a value.
  s.Open(file.path.string(), [&](LogLevel, const std::string& l) { log.push_back(l); });
  PlayerPreferences p = PlayerPreferences::Read(s, [&](const std::string& l) { log.push_back(l); });
  EXPECT_FLOAT_EQ(p.sensitivity, PlayerPreferences::kDefaultSensitivity);
  EXPECT_FALSE(p.fullscreen);
  EXPECT_FLOAT_EQ(p.musicVolume, 0.4f);
  EXPECT_EQ(BindingOf(s, "Interact"), std::vector<std::string>{"R"});
  EXPECT_EQ(log.size(), 2u) << "one line for the true, one for the text";
  // Another change is written; everything the file held is still there.
  s.SetFloat("effectsvolume", 0.5f);
  // Flush rewrites the file, so values that could not be used must have been kept for writing.
  // Reading "fast" as the default 4 must not put a 4 in its place.
  ASSERT_TRUE(s.Flush());
  std::ifstream in(file.path);
  nlohmann::json doc = nlohmann::json::parse(in);
  EXPECT_EQ(doc["playernickname"], "Ann");
  EXPECT_EQ(doc["looksensitivity"], "fast");
  EXPECT_EQ(doc["fullscreen"], true);
  EXPECT_EQ(doc["binding.Interact"], "R");
  EXPECT_FLOAT_EQ(doc["effectsvolume"].get<float>(), 0.5f);
}

TEST(PlayerPreferences, RebindingAKeyAnotherButtonUsesSwapsTheTwo) {
  struct Case {
    const char* button; const char* code;
    std::vector<std::string> mine; const char* other; std::vector<std::string> theirs;
  };
  // The other button gets the rebound button's former key in the very place of the one it loses.
  // Left Shift moves from "run" to "Interact", so "run" becomes E, Right Shift and keeps its
  // second key. K belonged to nobody, so the flashlight stays on F.
  const Case cases[] = {
      {"Interact", "F", {"F"}, "flashlight", {"E"}},
      {"jump", "E", {"E"}, "Interact", {"Space"}},
      {"Interact", "Left Shift", {"Left Shift"}, "run", {"E", "Right Shift"}},
      {"Vertical+", "Up", {"Up"}, "Vertical-", {"S", "Down"}},  // its own second key: nobody else changes
      {"Interact", "K", {"K"}, "flashlight", {"F"}},
  };
  for (const Case& c : cases) {
    // Fresh settings for each case, so that each swap starts from the default keys and not from
    // the previous case's result.
    Settings s;
    Rebind(s, c.button, c.code);
    EXPECT_EQ(BindingOf(s, c.button), c.mine) << c.button << " to " << c.code;
    EXPECT_EQ(BindingOf(s, c.other), c.theirs) << c.button << " to " << c.code;
  }
}

// A world with a Settings panel on a canvas and a settings file.
struct PanelWorld {
  explicit PanelWorld(const fs::path& file) : world({.settingsPath = file.string(), .echoLog = false}), scope(world) {
    content::UiBuilder ui(world, nullptr);
    panel = content::BuildSettingsPanel(ui, &ui.Canvas("Canvas")->transform());
    // One tick lets the newly built panel start before a test uses it.
    world.Tick(0.02f);
  }
  // The world must be declared before the scope: members are built in this order and destroyed in
  // reverse, so the scope opens on a finished world and closes before that world goes away.
  World world;
  World::Scope scope;
  SettingsPanel* panel = nullptr;
};

TEST(SettingsPanel, ASensitivityAndARebindingSurviveARestart) {
  TempFile file;
  {
    // This world ends with the block, before the second one opens the same file, as in a restart.
    // The test makes no Flush call, so the changes must reach the file without one.
    PanelWorld w(file.path);
    w.panel->Open();
    w.panel->sensitivitySlider->SetValue(9);
    w.panel->invertToggle->SetIsOn(true);
    EXPECT_EQ(w.panel->sensitivityValue->text, "9.0");
    w.panel->StartCapture("Interact");
    w.world.Tick(0.02f);
    EXPECT_EQ(w.panel->bindRows[7].button, "Interact");
    EXPECT_EQ(w.panel->bindRows[7].label->text, "Press a key...");
    // True means the panel took the key for the waiting binding. That ends the capture, so the
    // next key, T, is refused and R stays bound.
    EXPECT_TRUE(SettingsPanel::TakeCapturedCode(w.world, "R"));
    EXPECT_FALSE(SettingsPanel::TakeCapturedCode(w.world, "T")) << "the next key goes to the game again";
    w.world.Tick(0.02f);
    EXPECT_EQ(w.panel->bindRows[7].label->text, "R");
  }
  PanelWorld again(file.path);
  PlayerPreferences p = PlayerPreferences::Read(again.world.settings());
  EXPECT_FLOAT_EQ(p.sensitivity, 9);
  EXPECT_TRUE(p.invertY);
  EXPECT_EQ(BindingOf(again.world.settings(), "Interact"), std::vector<std::string>{"R"});
  // Opening the panel fills its controls from the stored preferences, which is why the slider and
  // the toggle are read after this call.
  again.panel->Open();
  EXPECT_FLOAT_EQ(again.panel->sensitivitySlider->value(), 9);
  EXPECT_TRUE(again.panel->invertToggle->isOn());
}

TEST(SettingsPanel, AWaitingBindButtonSpeaksThePlayersLanguageAndEscapeCancelsIt) {
  TempFile file;
  PanelWorld w(file.path);
  w.world.settings().SetString("language", "russian");
  w.panel->Open();
  w.panel->StartCapture("jump");
  EXPECT_EQ(w.panel->bindRows[5].label->text, "Нажмите клавишу...");
  // Escape counts as taken, so it doesn't reach the game as well, but it isn't stored: jump keeps
  // its default Space and the label returns to it after the next tick.
  EXPECT_TRUE(SettingsPanel::TakeCapturedCode(w.world, "Escape"));
  EXPECT_EQ(BindingOf(w.world.settings(), "jump"), std::vector<std::string>{"Space"});
  w.world.Tick(0.02f);
  EXPECT_EQ(w.panel->bindRows[5].label->text, "Space");
}

TEST(SettingsPanel, ChangesReachTheLocalPlayerAtOnceAndClosingThePauseMenuClosesThePanel) {
  InteractionPeers p(1);
  World& w = p.world(0);
  PlayerRay& ray = InteractionPeers::Ray(w);
  // The first press opens the pause menu and the same press further down closes it, so the two
  // calls have to stay paired.
  p.Press(w, "exitpaper");
  SettingsPanel& panel = *ray.settingsPanel;
  {
    World::Scope s(w);
    panel.Open();
    panel.sensitivitySlider->SetValue(8);
    panel.invertToggle->SetIsOn(true);
    panel.fovSlider->SetValue(50);
  }
  // The panel was changed directly, without closing it or reloading anything. This short run of a
  // twentieth of a second is all the time the player's input and camera have to take over the
  // values.
  p.peers.Run(0.05f);
  InputHandler& input = *ray.playerSetup->inputHandler;
  EXPECT_FLOAT_EQ(input.settings.sens, 8);
  EXPECT_TRUE(input.settings.invertY);
  EXPECT_FLOAT_EQ(ray.camController->camera()->fieldOfView, 50);
  p.Press(w, "exitpaper");
  EXPECT_FALSE(ray.pauseMenuOpen());
  // The test never closes the panel itself; it has to go inactive because its pause menu closed.
  EXPECT_FALSE(panel.gameObject().activeSelf());
}

}  // namespace
}  // namespace hb::testing
