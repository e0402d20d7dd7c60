#pragma once
// The Settings panel of the pause menu and the main menu: sliders and switches for the player's
// preferences and one press-to-bind button per named button. Every change is stored and applied
// at once. A bind button waits for the next key or mouse button (the client hands it over
// through TakeCapturedCode); Escape cancels the wait. The player's name can be changed here too.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/text/Language.h"

namespace hb {

class Button;
class InputField;
class Slider;
class Text;
class Toggle;

class SettingsPanel : public Behaviour {
  HB_COMPONENT(SettingsPanel)
 public:
  Ref<Slider> sensitivitySlider, masterSlider, musicSlider, effectsSlider, fovSlider;
  Ref<Toggle> invertToggle, fullscreenToggle;
  /// The player's name; a new one is taken when the field loses focus (an empty one is not).
  Ref<InputField> nicknameField;
  /// Shows each slider's value.
  Ref<Text> sensitivityValue, masterValue, musicValue, effectsValue, fovValue;
  struct BindRow {
    std::string button;
    Ref<Button> control;
    Ref<Text> label;
  };
  std::vector<BindRow> bindRows;
  /// What a bind button shows while it waits for its key, in the current language.
  LocalizedText waitingLabel{.english = "Press a key..."};

  /// Shows the panel with the stored values.
  void Open();
  void Close();
  /// Starts waiting for the key of `button`.
  void StartCapture(const std::string& button);
  /// The first key or mouse button pressed while a bind button waits: binds it (Escape cancels).
  /// False when nothing waits, so the press goes to the game as usual.
  static bool TakeCapturedCode(World& world, const std::string& code);

  static void Declare(ComponentCalls& calls);
  void Update() override;

 private:
  void Wire();
  void Show();
  void Changed();
  void NicknameEdited(const std::string& typed);
  bool wired_ = false;
  bool showing_ = false;
  int shownRevision_ = -1;
};

}  // namespace hb
