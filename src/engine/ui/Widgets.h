#pragma once
// Interface widgets: canvas, texts, images, buttons, sliders, text inputs, drop-downs and switches.
// The client draws them; the engine's pointer handling (UiSystem) and tests drive them.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"

namespace hb {

class Canvas : public Behaviour {
  HB_COMPONENT(Canvas)
 public:
  Vec2 referenceResolution{1600, 900};
  /// 0 scales with the width, 1 with the height, between blends them.
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;
  void Awake() override;
};

class Graphic : public Behaviour {
 public:
  Color color = Color::White();
  /// Whether the pointer can hit it.
  bool raycastTarget = true;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
  HB_COMPONENT(Text)
 public:
  Text() { raycastTarget = false; }
  std::string text;
  float fontSize = 32;
  bool bold = false;
  /// Interprets <b>, <i>, <color=#rrggbb> and <size=n> tags.
  bool richText = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;
};

class Image : public Graphic {
  HB_COMPONENT(Image)
 public:
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };
  /// The picture's name; the client draws a procedural picture or a flat colour for it.
  std::string sprite;
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::None;
  float cornerRadius = 0;
};

class Selectable : public Behaviour {
 public:
  bool interactable = true;
  bool hovered() const { return hovered_; }
  bool pressed() const { return pressed_; }
  void OnPointerEnter() override { hovered_ = true; }
  void OnPointerExit() override { hovered_ = false; pressed_ = false; }
  void OnPointerDown() override { pressed_ = true; }
  void OnPointerUp() override { pressed_ = false; }
  /// Enabled, interactable and on an active object.
  bool usable() const { return interactable && isActiveAndEnabled(); }

 private:
  bool hovered_ = false, pressed_ = false;
};

class Button : public Selectable {
  HB_COMPONENT(Button)
 public:
  EventList<> onClick;
  void OnPointerClick() override {
    if (usable()) onClick.Invoke();
  }
};

class Slider : public Selectable {
  HB_COMPONENT(Slider)
 public:
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  EventList<float> onValueChanged;
  float value() const { return value_; }
  void SetValue(float v);
  /// Fraction of the range, 0 to 1.
  float normalizedValue() const;

 private:
  float value_ = 0;
};

class InputField : public Selectable {
  HB_COMPONENT(InputField)
 public:
  enum class ContentType { Standard, IntegerNumber, Alphanumeric };
  std::string placeholder;
  /// Counted in characters (UTF-8 code points); 0 is unlimited.
  int characterLimit = 0;
  ContentType contentType = ContentType::Standard;
  EventList<const std::string&> onValueChanged;
  EventList<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(const std::string& t);
  /// Typed text: filtered by the content type and cut at the limit.
  void Type(const std::string& utf8);
  void Backspace();
  bool focused() const { return focused_; }
  void Focus(bool on);

 private:
  std::string text_;
  bool focused_ = false;
};

class Dropdown : public Selectable {
  HB_COMPONENT(Dropdown)
 public:
  std::vector<std::string> options;
  EventList<int> onValueChanged;
  int value() const { return value_; }
  /// Shows item `v` (clamped to the options) and tells the listeners when it changed.
  void SetValue(int v);
  /// Shows item `v` without telling anyone.
  void SetValueWithoutNotify(int v);
  bool expanded = false;
  void OnPointerClick() override;

 private:
  int value_ = 0;
};

class Toggle : public Selectable {
  HB_COMPONENT(Toggle)
 public:
  EventList<bool> onValueChanged;
  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void OnPointerClick() override {
    if (usable()) SetIsOn(!isOn_);
  }

 private:
  bool isOn_ = false;
};

/// How visible a panel is from its animation controller's state ("Panel In", "Panel Out",
/// "Modal Window In", "Modal Window Out"): 1 shown, 0 hidden, between while fading.
float PanelAlpha(const GameObject& obj);
/// The product of PanelAlpha over the object and its ancestors; 0 for inactive objects.
float EffectiveAlpha(const GameObject& obj);

/// The length of the In and Out fades of panels, seconds.
inline constexpr float kPanelFadeSeconds = 0.25f;

class Animator;
/// Gives a panel's animation controller the states "Panel In", "Panel Out", "Modal Window In" and
/// "Modal Window Out"; the panel starts in `initial` (shown by default: "Panel In" finished).
Animator* AddPanelAnimator(GameObject& panel, bool shown = true);

}  // namespace hb
