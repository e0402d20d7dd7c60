#pragma once
// What a player sets in the Settings panel, kept in the settings store under keys of our own:
// look sensitivity, inverted look, the three volumes, the field of view, fullscreen and the key
// of each named button ("binding.<name>"). Defaults equal the player template's values. A stored
// value of the wrong type or outside its range is ignored for its default with a log line; the
// stored entry itself is left as it is.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace hb {

class Settings;
class World;

struct PlayerPreferences {
  static constexpr const char* kSensitivityKey = "looksensitivity";
  static constexpr const char* kInvertKey = "invertlook";
  static constexpr const char* kMasterKey = "mastervolume";
  static constexpr const char* kMusicKey = "musicvolume";
  static constexpr const char* kEffectsKey = "effectsvolume";
  static constexpr const char* kFovKey = "fieldofview";
  static constexpr const char* kFullscreenKey = "fullscreen";
  static constexpr const char* kBindingPrefix = "binding.";

  static constexpr float kMinSensitivity = 0.5f, kMaxSensitivity = 12, kDefaultSensitivity = 4;
  /// The field of view stays between the rig's zoom and run views, so both still change it.
  static constexpr float kMinFov = 45, kMaxFov = 75, kDefaultFov = 65;

  float sensitivity = kDefaultSensitivity;
  bool invertY = false;
  float masterVolume = 1, musicVolume = 1, effectsVolume = 1;
  float fieldOfView = kDefaultFov;
  bool fullscreen = false;

  /// Reads every preference; `log` (if any) gets a line for each value that was not usable.
  static PlayerPreferences Read(const Settings& s, const std::function<void(const std::string&)>& log = {});
  /// Writes every preference (not the bindings).
  void Write(Settings& s) const;
};

/// A named button a player can rebind, with the label the Settings panel shows.
struct BindableButton {
  const char* name;
  const char* label;
};
/// The buttons in the Settings panel's order.
const std::vector<BindableButton>& BindableButtons();

/// The default key codes of every named button and axis half ("Horizontal+", ... and "run").
/// Codes are key names ("W", "Left Shift", "Escape") and "Mouse0".."Mouse2".
const std::map<std::string, std::vector<std::string>>& DefaultBindings();

/// The codes of a button: its stored "binding.<name>" list, or the default.
std::vector<std::string> BindingOf(const Settings& s, const std::string& button);
/// Binds `code` alone to `button`. A button that already used the code takes `button`'s former
/// first code in its place (the two swap). Stores every list that changed.
void Rebind(Settings& s, const std::string& button, const std::string& code);
/// "E", "E / Mouse2"; "-" for none.
std::string BindingLabel(const std::vector<std::string>& codes);

/// The world's state of preferences: bumped whenever the panel changes one, so the player rig and
/// the client apply it at once; `capturing` names the button waiting for its new key.
struct PreferencesState {
  int revision = 0;
  std::string capturing;
};

}  // namespace hb
