/*
 * Carries out the widgets' state changes: a new value is clamped or filtered, then compared with
 * the stored one, and onValueChanged fires only when it differs. Panel visibility has no flag of
 * its own; it is derived from the Animator's current state name and time, and UiSystem multiplies
 * it down the tree.
 */
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/ui/UiSystem.h"

namespace hb {

void Canvas::Awake() { world().ui().RegisterCanvas(this); }

void Slider::SetValue(float v) {
  // Ordering the bounds lets a slider have minValue above maxValue.
  v = Clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) v = std::round(v);
  if (v == value_) return;
  value_ = v;
  onValueChanged.Invoke(v);
}

float Slider::normalizedValue() const { return InverseLerp(minValue, maxValue, value_); }

namespace {
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  // Skips 10xxxxxx continuation bytes, so "é", two bytes long, counts once.
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}
}  // namespace

void InputField::SetText(const std::string& t) {
  if (t == text_) return;
  text_ = t;
  onValueChanged.Invoke(text_);
}

void InputField::Type(const std::string& utf8) {
  std::string next = text_;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    // The lead byte tells the character's length; a stray byte is taken alone.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    std::string ch = utf8.substr(i, len);
    i += len;
    if (c < 0x20) continue;  // control characters never enter a text
    // A minus is accepted only as the first character: typing 1-2 into an empty field gives 12.
    if (contentType == ContentType::IntegerNumber && !(c >= '0' && c <= '9') && !(c == '-' && next.empty())) continue;
    if (contentType == ContentType::Alphanumeric && !(std::isalnum(c) && c < 0x80)) continue;
    if (characterLimit > 0 && CodePoints(next) >= static_cast<size_t>(characterLimit)) break;
    next += ch;
  }
  SetText(next);
}

void InputField::Backspace() {
  if (text_.empty()) return;
  // Steps back over continuation bytes, so a multi-byte character is removed as a whole.
  size_t end = text_.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
  SetText(text_.substr(0, end));
}

void InputField::Focus(bool on) {
  if (focused_ == on) return;
  focused_ = on;
  if (!on) onEndEdit.Invoke(text_);
}

void Dropdown::SetValueWithoutNotify(int v) {
  value_ = options.empty() ? 0 : Clamp(v, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int v) {
  int before = value_;
  SetValueWithoutNotify(v);
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Dropdown::OnPointerClick() {
  if (usable()) expanded = !expanded;
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged.Invoke(on);
}

// Without an enabled Animator, or in a state with neither suffix, the object is fully visible. At
// 0.1 s into "Panel Out", t is 0.4 and the result 0.6.
float PanelAlpha(const GameObject& obj) {
  auto* anim = obj.GetComponent<Animator>();
  if (!anim || !anim->enabled()) return 1;
  const std::string& s = anim->currentState();
  float t = Clamp01(anim->stateTime() / kPanelFadeSeconds);
  auto endsWith = [&](const char* suffix) {
    size_t n = std::char_traits<char>::length(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
  };
  if (endsWith(" In")) return t;
  if (endsWith(" Out")) return 1 - t;
  return 1;
}

float EffectiveAlpha(const GameObject& obj) {
  if (!obj.activeInHierarchy()) return 0;
  float a = 1;
  for (const Transform* t = &obj.transform(); t && a > 0; t = t->parent()) a *= PanelAlpha(t->gameObject());
  return a;
}

}  // namespace hb

namespace hb {

Animator* AddPanelAnimator(GameObject& panel, bool shown) {
  auto* anim = panel.GetComponent<Animator>();
  if (!anim) anim = panel.AddComponent<Animator>();
  for (const char* s : {"Panel In", "Panel Out", "Modal Window In", "Modal Window Out"})
    anim->AddState({.name = s, .length = kPanelFadeSeconds});
  // Enters the state at its end, so the panel starts shown or hidden without a fade.
  anim->Play(shown ? "Panel In" : "Panel Out", 1.0f);
  return anim;
}

}  // namespace hb
