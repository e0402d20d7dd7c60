/*
 * Lays out the Settings panel by fixed coordinates and fills the fields of a SettingsPanel
 * component with the controls it makes. BuildSettingsPanel walks down the box with a running y,
 * places a left and a right control on each row, then hands the space below to BindingRows.
 * Sliders get their ranges, but their values, the value texts and the handling of key clicks are
 * not set up here. ActionButton is the shared way to make a button that runs a function.
 */
#include "content/player/SettingsScreen.h"

#include "content/text/FixedTexts.h"
#include "game/lobby/PlayerNickname.h"
#include "game/lobby/PlayerPreferences.h"
#include "game/lobby/SettingsPanel.h"

namespace hb::content {

namespace {

using namespace ui_colors;

constexpr float kRowHeight = 46;
constexpr float kLeftColumn = -330, kRightColumn = 330;

// y is measured from the top edge of the parent, so it is negative and falls from row to row.
struct Row {
  Transform* parent;
  float y;
};

void RowLabel(UiBuilder& ui, Row r, float x, const std::string& name, const std::string& label) {
  ui.Label(name + "Label", r.parent, {0.5f, 1}, {x - 170, r.y}, {220, kRowHeight}, label, 24, kText,
           TextAnchor::MiddleLeft);
}

// Fills value with an empty text for the reading, and returns the slider with its range but no
// position. Around x the slider covers -80 to 160 and the reading 165 to 255, so there are 5 units
// between them.
Slider* SliderRow(UiBuilder& ui, Row r, float x, const std::string& name, const std::string& label, float lo, float hi,
                  Ref<Text>& value) {
  RowLabel(ui, r, x, name, label);
  auto* s = ui.Node(name, r.parent, {0.5f, 1}, {x + 40, r.y}, {240, 30})->AddComponent<Slider>();
  s->minValue = lo;
  s->maxValue = hi;
  value = ui.Label(name + "Value", r.parent, {0.5f, 1}, {x + 210, r.y}, {90, kRowHeight}, "", 24, kDimText);
  return s;
}

Toggle* SwitchRow(UiBuilder& ui, Row r, float x, const std::string& name, const std::string& label) {
  RowLabel(ui, r, x, name, label);
  return ui.Node(name, r.parent, {0.5f, 1}, {x - 10, r.y}, {80, 34})->AddComponent<Toggle>();
}

void BindingRows(UiBuilder& ui, Transform* box, SettingsPanel& panel, float top) {
  const auto& buttons = BindableButtons();
  // Rounds up, so an odd count puts the extra row on the left. With 9 buttons half is 5: items 0
  // to 4 go left, and item 5 starts the right column at row 0.
  const size_t half = (buttons.size() + 1) / 2;
  for (size_t i = 0; i < buttons.size(); ++i) {
    float x = i < half ? kLeftColumn : kRightColumn;
    float y = top - kRowHeight * static_cast<float>(i < half ? i : i - half);
    std::string name = std::string("bind ") + buttons[i].name;
    ui.Label(name + " label", box, {0.5f, 1}, {x - 150, y}, {260, kRowHeight}, buttons[i].label, 24, kText,
             TextAnchor::MiddleLeft);
    GameObject* g = ui.Node(name, box, {0.5f, 1}, {x + 120, y}, {280, 38});
    ui.Picture(g, kButton);
    auto* b = g->AddComponent<Button>();
    Text* t = ui.Label(name + " keys", &g->transform(), {0.5f, 0.5f}, {}, {280, 38}, "", 22, kText);
    panel.bindRows.push_back({buttons[i].name, b, t});
  }
}

}  // namespace

Button* ActionButton(UiBuilder& ui, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                     const std::string& label, std::function<void()> onClick, ButtonLook look) {
  Button* b = ui.MakeButton(name, parent, anchor, pos, size, label, look);
  b->onClick.AddListener(std::move(onClick));
  return b;
}

SettingsPanel* BuildSettingsPanel(UiBuilder& ui, Transform* canvas) {
  GameObject* root = ui.Fill("settingsPanel", canvas);
  ui.Picture(root, Color{0, 0, 0, 0.7f});  // takes the pointer from what lies behind
  Transform* b = &ui.Box("settingsBox", &root->transform(), {0.5f, 0.5f}, {}, {1360, 820})->transform();
  auto* panel = root->AddComponent<SettingsPanel>();
  // The panel brings a default label; its English text is the key for the fixed text, and if none
  // is found the default stays.
  if (const LocalizedText* waiting = FindFixedText(panel->waitingLabel.english)) panel->waitingLabel = *waiting;
  ui.Label("settingsTitle", b, {0.5f, 1}, {0, -45}, {800, 60}, "SETTINGS", 40, kBlood)->bold = true;

  float y = -115;
  panel->sensitivitySlider = SliderRow(ui, {b, y}, kLeftColumn, "sensitivitySlider", "Look sensitivity",
                                       PlayerPreferences::kMinSensitivity, PlayerPreferences::kMaxSensitivity,
                                       panel->sensitivityValue);
  panel->masterSlider = SliderRow(ui, {b, y}, kRightColumn, "masterSlider", "Master volume", 0, 1, panel->masterValue);
  // Lowered after both columns have their control, so that the pair shares a row.
  y -= kRowHeight;
  panel->fovSlider = SliderRow(ui, {b, y}, kLeftColumn, "fovSlider", "Field of view", PlayerPreferences::kMinFov,
                               PlayerPreferences::kMaxFov, panel->fovValue);
  panel->fovSlider->wholeNumbers = true;
  panel->musicSlider = SliderRow(ui, {b, y}, kRightColumn, "musicSlider", "Music volume", 0, 1, panel->musicValue);
  y -= kRowHeight;
  panel->invertToggle = SwitchRow(ui, {b, y}, kLeftColumn, "invertToggle", "Invert look");
  panel->effectsSlider =
      SliderRow(ui, {b, y}, kRightColumn, "effectsSlider", "Effects volume", 0, 1, panel->effectsValue);
  y -= kRowHeight;
  panel->fullscreenToggle = SwitchRow(ui, {b, y}, kLeftColumn, "fullscreenToggle", "Fullscreen");
  RowLabel(ui, {b, y}, kRightColumn, "nicknameField", "Name");
  panel->nicknameField =
      ui.Node("nicknameField", b, {0.5f, 1}, {kRightColumn + 80, y}, {320, 40})->AddComponent<InputField>();
  panel->nicknameField->characterLimit = kNicknameCharacterLimit;
  y -= kRowHeight + 14;
  ui.Label("keysTitle", b, {0.5f, 1}, {0, y}, {900, 40}, "KEYS  -  click one, then press the new key (Esc cancels)", 24,
           kDimText);
  // y is -313 by now, so the first row is at -359 and the eighth at -681. A ninth, at -727, would
  // reach down to -746 and into the Back button, whose top is at -742 in the 820 high box: the two
  // columns hold 16 buttons at most.
  BindingRows(ui, b, *panel, y - kRowHeight);
  ActionButton(ui, "settingsClose", b, {0.5f, 0}, {0, 50}, {260, 56}, "Back", [p = Ref<SettingsPanel>(panel)] {
    if (p) p->Close();
  });
  root->SetActive(false);
  return panel;
}

}  // namespace hb::content
