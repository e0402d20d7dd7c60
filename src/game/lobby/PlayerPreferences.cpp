/*
 * Moves the player's options and button bindings between the settings store and the game. Read
 * checks each stored value and puts the default in place of a missing or unusable one, without
 * changing the store. A binding is stored per button as comma-separated codes that take the place
 * of the built-in ones; BindingOf resolves the two sources, and Rebind trades codes between
 * buttons when the new one is already in use.
 */
#include "game/lobby/PlayerPreferences.h"

#include <algorithm>
#include <sstream>

#include "engine/settings/Settings.h"

namespace hb {

namespace {

using Logger = std::function<void(const std::string&)>;

std::string Describe(const Settings::Entry& e) {
  if (const int* i = std::get_if<int>(&e)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&e)) return std::to_string(*f);
  return "\"" + std::get<std::string>(e) + "\"";
}

void Reject(const Logger& log, const char* key, const Settings::Entry& e, const std::string& want, const std::string& used) {
  // An empty log function is allowed; the message is then dropped.
  if (log) log("Settings: " + std::string(key) + " holds " + Describe(e) + ", not " + want + "; using " + used);
}

// A number in [lo, hi] (stored as a float or an int), or the default.
float ReadNumber(const Settings& s, const char* key, float lo, float hi, float fallback, const Logger& log) {
  // A missing key gives the default silently; only a value that is present but unusable is
  // reported.
  auto it = s.entries().find(key);
  if (it == s.entries().end()) return fallback;
  const Settings::Entry& e = it->second;
  float v = 0;
  if (const float* f = std::get_if<float>(&e)) v = *f;
  else if (const int* i = std::get_if<int>(&e)) v = static_cast<float>(*i);
  else {
    Reject(log, key, e, "a number", std::to_string(fallback));
    return fallback;
  }
  if (!(v >= lo && v <= hi)) {  // also refuses NaN
    std::ostringstream want;
    want << "a number from " << lo << " to " << hi;
    Reject(log, key, e, want.str(), std::to_string(fallback));
    return fallback;
  }
  return v;
}

// A switch stored as 0 or 1.
bool ReadSwitch(const Settings& s, const char* key, bool fallback, const Logger& log) {
  auto it = s.entries().find(key);
  if (it == s.entries().end()) return fallback;
  // Only an int counts here: a stored float 1.0 is refused and reported like any other wrong
  // value.
  const int* i = std::get_if<int>(&it->second);
  if (!i || (*i != 0 && *i != 1)) {
    Reject(log, key, it->second, "0 or 1", fallback ? "1" : "0");
    return fallback;
  }
  return *i == 1;
}

std::vector<std::string> SplitCodes(const std::string& text) {
  std::vector<std::string> codes;
  std::stringstream ss(text);
  for (std::string part; std::getline(ss, part, ',');) {
    // For a part made only of spaces the search finds nothing and the erase empties it, so it is
    // skipped below. "C, Left Ctrl" gives "C" and "Left Ctrl": inner spaces stay.
    part.erase(0, part.find_first_not_of(' '));
    part.erase(part.find_last_not_of(' ') + 1);
    if (!part.empty()) codes.push_back(part);
  }
  return codes;
}

std::string JoinCodes(const std::vector<std::string>& codes) {
  std::string out;
  for (const std::string& c : codes) out += (out.empty() ? "" : ",") + c;
  return out;
}

}  // namespace

PlayerPreferences PlayerPreferences::Read(const Settings& s, const Logger& log) {
  PlayerPreferences p;
  p.sensitivity = ReadNumber(s, kSensitivityKey, kMinSensitivity, kMaxSensitivity, kDefaultSensitivity, log);
  p.invertY = ReadSwitch(s, kInvertKey, false, log);
  p.masterVolume = ReadNumber(s, kMasterKey, 0, 1, 1, log);
  p.musicVolume = ReadNumber(s, kMusicKey, 0, 1, 1, log);
  p.effectsVolume = ReadNumber(s, kEffectsKey, 0, 1, 1, log);
  p.fieldOfView = ReadNumber(s, kFovKey, kMinFov, kMaxFov, kDefaultFov, log);
  p.fullscreen = ReadSwitch(s, kFullscreenKey, false, log);
  return p;
}

// The stored types matter: switches go in as ints because ReadSwitch accepts nothing else.
void PlayerPreferences::Write(Settings& s) const {
  s.SetFloat(kSensitivityKey, sensitivity);
  s.SetInt(kInvertKey, invertY ? 1 : 0);
  s.SetFloat(kMasterKey, masterVolume);
  s.SetFloat(kMusicKey, musicVolume);
  s.SetFloat(kEffectsKey, effectsVolume);
  s.SetFloat(kFovKey, fieldOfView);
  s.SetInt(kFullscreenKey, fullscreen ? 1 : 0);
}

// Rebind looks for conflicts only among these buttons. "jailclick" and "exitpaper" have default
// codes but are not listed, so they keep theirs when another button takes the same code.
const std::vector<BindableButton>& BindableButtons() {
  static const std::vector<BindableButton> kButtons = {
      {"Vertical+", "Forward"},  {"Vertical-", "Back"},        {"Horizontal-", "Left"},
      {"Horizontal+", "Right"},  {"run", "Run"},               {"jump", "Jump"},
      {"crouch", "Crouch"},      {"Interact", "Interact"},     {"flashlight", "Flashlight"},
      {"hit", "Attack"},         {"drop", "Drop"},             {"exitcomputer", "Stand up"},
      {"closequestpanel", "Objectives"}};
  return kButtons;
}

const std::map<std::string, std::vector<std::string>>& DefaultBindings() {
  static const std::map<std::string, std::vector<std::string>> kDefaults = {
      {"Horizontal+", {"D", "Right"}}, {"Horizontal-", {"A", "Left"}},
      {"Vertical+", {"W", "Up"}},      {"Vertical-", {"S", "Down"}},
      {"run", {"Left Shift", "Right Shift"}},
      {"Interact", {"E"}},             {"hit", {"Mouse0"}},
      {"jailclick", {"Mouse0"}},       {"drop", {"G"}},
      {"exitcomputer", {"Q"}},         {"exitpaper", {"Escape"}},
      {"flashlight", {"F"}},           {"jump", {"Space"}},
      {"crouch", {"C", "Left Ctrl"}}, {"closequestpanel", {"Tab"}},
  };
  return kDefaults;
}

// A stored string wins even when it is empty, which leaves the button with no codes; Rebind relies
// on this when it takes a button's last code away. A stored value of another type falls back to
// the defaults, and a button unknown to both gives an empty list.
std::vector<std::string> BindingOf(const Settings& s, const std::string& button) {
  auto it = s.entries().find(PlayerPreferences::kBindingPrefix + button);
  if (it != s.entries().end())
    if (const auto* text = std::get_if<std::string>(&it->second)) return SplitCodes(*text);
  auto d = DefaultBindings().find(button);
  return d == DefaultBindings().end() ? std::vector<std::string>{} : d->second;
}

// Gives `button` the single code `code`, and hands its former first code to any other listed
// button that held the new one. From the defaults, binding "crouch" to "Left Shift" turns "run"
// into "C,Right Shift" and leaves "crouch" with "Left Shift" alone, so "Left Ctrl" is dropped.
void Rebind(Settings& s, const std::string& button, const std::string& code) {
  std::vector<std::string> mine = BindingOf(s, button);
  std::string former = mine.empty() ? std::string() : mine.front();
  for (const BindableButton& other : BindableButtons()) {
    if (other.name == button) continue;
    std::vector<std::string> theirs = BindingOf(s, other.name);
    auto hit = std::find(theirs.begin(), theirs.end(), code);
    if (hit == theirs.end()) continue;
    // With no former code to give, or one the other button already has, the code is just removed,
    // since a swap would store a blank or a duplicate.
    if (former.empty() || std::find(theirs.begin(), theirs.end(), former) != theirs.end()) theirs.erase(hit);
    else *hit = former;
    s.SetString(PlayerPreferences::kBindingPrefix + std::string(other.name), JoinCodes(theirs));
  }
  s.SetString(PlayerPreferences::kBindingPrefix + button, code);
}

std::string BindingLabel(const std::vector<std::string>& codes) {
  std::string out;
  for (const std::string& c : codes) out += (out.empty() ? "" : " / ") + c;
  // A button without codes shows as "-", so its label is not blank.
  return out.empty() ? "-" : out;
}

}  // namespace hb
