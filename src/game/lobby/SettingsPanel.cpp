/*
 * Keeps the panel's controls and the settings store in step. A moved control runs Changed, which
 * reads the stored set, lays the controls over it, writes and flushes it, bumps the shared
 * revision and calls Show to redraw. Key binding goes through PreferencesState instead:
 * StartCapture names the waiting button, TakeCapturedCode ends the wait from outside the panel,
 * and Update redraws when the revision differs from the one last shown.
 */
#include "game/lobby/SettingsPanel.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "game/lobby/PlayerNickname.h"
#include "game/lobby/PlayerPreferences.h"

namespace hb {

namespace {

std::string Percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; }
std::string Whole(float v) { return std::to_string(static_cast<int>(std::lround(v))); }
// Rounding comes before the split, so 3.96 becomes 40 tenths and reads 4.0, not 3.10.
std::string OneDecimal(float v) {
  int tenths = static_cast<int>(std::lround(v * 10));
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

void SetText(const Ref<Text>& t, const std::string& s) {
  if (t) t->text = s;
}

}  // namespace

void SettingsPanel::Declare(ComponentCalls& calls) {
  calls.Operation("Open", &SettingsPanel::Open);
  calls.Operation("Close", &SettingsPanel::Close);
}

// The listeners write what the player moved; Show() moves the controls too, and is ignored then.
// Wired at the first opening, when the builder has set every link.
void SettingsPanel::Wire() {
  // Open calls this each time; a second round of listeners would handle every change twice.
  if (wired_) return;
  wired_ = true;
  auto number = [this](const Ref<Slider>& s) {
    if (s) s->onValueChanged.AddListener([this](float) { Changed(); });
  };
  for (const Ref<Slider>* s : {&sensitivitySlider, &masterSlider, &musicSlider, &effectsSlider, &fovSlider}) number(*s);
  for (const Ref<Toggle>* t : {&invertToggle, &fullscreenToggle})
    if (*t) (*t)->onValueChanged.AddListener([this](bool) { Changed(); });
  for (BindRow& row : bindRows)
    if (row.control) row.control->onClick.AddListener([this, name = row.button] { StartCapture(name); });
  if (nicknameField) nicknameField->onEndEdit.AddListener([this](const std::string& typed) { NicknameEdited(typed); });
}

void SettingsPanel::NicknameEdited(const std::string& typed) {
  const std::string stored = world().settings().GetString(kNicknameKey);
  if (typed.find_first_not_of(' ') == std::string::npos) {
    if (nicknameField) nicknameField->SetText(stored);  // a name cannot be blank: the old one stays
    return;
  }
  if (typed == stored) return;
  SetPlayerNickname(world(), typed);
  world().settings().Flush();
}

void SettingsPanel::Open() {
  Wire();
  gameObject().SetActive(true);
  Show();
}

void SettingsPanel::Close() {
  if (nicknameField && nicknameField->focused()) nicknameField->Focus(false);  // takes what was typed
  PreferencesState& state = world().Asset<PreferencesState>();
  // Drops an unfinished capture, or the next key press would be bound while the panel is closed.
  state.capturing.clear();
  world().settings().Flush();
  gameObject().SetActive(false);
}

void SettingsPanel::Show() {
  // Setting a slider or toggle can run its listener; without this flag Changed would store
  // half-updated controls and call Show again from inside itself.
  showing_ = true;
  Settings& s = world().settings();
  PlayerPreferences p = PlayerPreferences::Read(s, [this](const std::string& line) { world().log().Warn(line); });
  if (sensitivitySlider) sensitivitySlider->SetValue(p.sensitivity);
  if (masterSlider) masterSlider->SetValue(p.masterVolume);
  if (musicSlider) musicSlider->SetValue(p.musicVolume);
  if (effectsSlider) effectsSlider->SetValue(p.effectsVolume);
  if (fovSlider) fovSlider->SetValue(p.fieldOfView);
  if (invertToggle) invertToggle->SetIsOn(p.invertY);
  if (fullscreenToggle) fullscreenToggle->SetIsOn(p.fullscreen);
  // A focused field is left alone so that a redraw does not wipe a name being typed.
  if (nicknameField && !nicknameField->focused()) nicknameField->SetText(s.GetString(kNicknameKey));
  SetText(sensitivityValue, OneDecimal(p.sensitivity));
  SetText(masterValue, Percent(p.masterVolume));
  SetText(musicValue, Percent(p.musicVolume));
  SetText(effectsValue, Percent(p.effectsVolume));
  SetText(fovValue, Whole(p.fieldOfView));
  const PreferencesState& state = world().Asset<PreferencesState>();
  const std::string& waiting = waitingLabel.OrEnglish(CurrentLanguage(world()));
  for (BindRow& row : bindRows)
    SetText(row.label, row.button == state.capturing ? waiting : BindingLabel(BindingOf(s, row.button)));
  // Marks this revision as drawn, so Update stays idle until another change.
  shownRevision_ = state.revision;
  showing_ = false;
}

void SettingsPanel::Changed() {
  if (showing_) return;
  // Starting from the stored set keeps the value of a preference whose control is not linked,
  // since Write stores them all.
  PlayerPreferences p = PlayerPreferences::Read(world().settings());
  if (sensitivitySlider) p.sensitivity = sensitivitySlider->value();
  if (masterSlider) p.masterVolume = masterSlider->value();
  if (musicSlider) p.musicVolume = musicSlider->value();
  if (effectsSlider) p.effectsVolume = effectsSlider->value();
  if (fovSlider) p.fieldOfView = fovSlider->value();
  if (invertToggle) p.invertY = invertToggle->isOn();
  if (fullscreenToggle) p.fullscreen = fullscreenToggle->isOn();
  p.Write(world().settings());
  world().settings().Flush();
  // PreferencesApplier watches this number; Show then records it, which spares this panel a second
  // redraw in Update.
  ++world().Asset<PreferencesState>().revision;
  Show();
}

// One name is held at a time, so choosing another button moves the wait there and Show restores
// the first one's label. The revision stays put, as no preference has changed.
void SettingsPanel::StartCapture(const std::string& button) {
  world().Asset<PreferencesState>().capturing = button;
  Show();
}

// A capture finished elsewhere (in the client's key handling): show the new keys.
void SettingsPanel::Update() {
  const PreferencesState& state = world().Asset<PreferencesState>();
  if (state.revision != shownRevision_) Show();
}

bool SettingsPanel::TakeCapturedCode(World& world, const std::string& code) {
  PreferencesState& state = world.Asset<PreferencesState>();
  if (state.capturing.empty()) return false;
  if (code != "Escape") {
    Rebind(world.settings(), state.capturing, code);
    world.settings().Flush();
  }
  state.capturing.clear();
  // Bumped after Escape too, so that the panel replaces the waiting label with the button's keys.
  ++state.revision;
  return true;
}

}  // namespace hb
