/*
 * Animates the menu's decoration and keeps its layout fitted to the window. The motions are worked
 * out from world time, and the fitting behaviours recompute from the current screen, text or
 * children on each update, so a resized window needs no event. Where an update overwrites a value
 * it also depends on, Start stores the original first, as with the lamp's intensity, the camera's
 * position and the font size.
 */
#include "content/menu/MenuDecor.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/ui/UiSystem.h"

namespace hb::content {

void LoadingSpinner::Update() {
  auto* img = GetComponent<Image>();
  if (!img) return;
  float phase = std::fmod(world().time().time / period, 1.0f);
  img->fillMethod = Image::FillMethod::Radial360;
  // Grows to a full ring, then empties from the other side.
  img->fillAmount = phase < 0.5f ? 0.1f + phase * 1.8f : 1.0f - (phase - 0.5f) * 1.8f;
}

void PlatformSway::Update() {
  float yaw = amplitude * std::sin(world().time().time * speed);
  transform().SetLocalEulerAngles({0, yaw, 0});
}

void LampFlicker::Start() {
  if (lamp) baseIntensity = lamp->intensity;
  nextFlicker_ = world().time().time + random_.Range(2.0f, 6.0f);
}

void LampFlicker::Update() {
  float now = world().time().time;
  if (now >= nextFlicker_) {
    flickerUntil_ = now + random_.Range(0.15f, 0.6f);
    // Counted from the end of this burst, so bursts never overlap and at least three seconds of
    // steady light lie between them.
    nextFlicker_ = flickerUntil_ + random_.Range(3.0f, 9.0f);
  }
  float k = 1;
  if (now < flickerUntil_) k = random_.Value() < 0.5f ? 0.15f : 0.8f;
  if (lamp) lamp->intensity = baseIntensity * k;
  if (bulb) bulb->emission = Color(0.9f * k, 0.75f * k, 0.5f * k);
}

void HoverSwap::Show(bool hovered) {
  if (normal) normal->SetActive(!hovered);
  if (highlight) highlight->SetActive(hovered);
}

void FitCanvas::Update() {
  auto* canvas = GetComponent<Canvas>();
  const Vec2 screen = world().ui().screenSize;
  if (!canvas || screen.y <= 0 || canvas->referenceResolution.y <= 0) return;
  const float reference = canvas->referenceResolution.x / canvas->referenceResolution.y;
  canvas->matchWidthOrHeight = screen.x / screen.y > reference ? 1.0f : 0.0f;
}

void MenuCameraFit::Start() {
  widePosition = transform().position();
  wideTarget = widePosition + transform().forward();
}

void MenuCameraFit::Update() {
  const Vec2 screen = world().ui().screenSize;
  if (screen.y <= 0) return;
  // Full offset from 16:9 up, none at square and below.
  constexpr float kWide = 16.0f / 9.0f;
  // At 4:3 this gives 0.333 / 0.778 = 0.43, so 57 percent of the shift is applied.
  const float k = Clamp01((screen.x / screen.y - 1.0f) / (kWide - 1.0f));
  const Vec3 shift = (Vec3{sideOffset, 0, 0} + (wideTarget - widePosition) * pullBack) * (1 - k);
  // Position and target move by the same shift, which keeps the viewing direction found in Start.
  transform().SetPosition(widePosition - shift);
  transform().LookAt(wideTarget - shift);
}

void FitTextToWidth::Start() {
  if (auto* t = GetComponent<Text>()) fontSize_ = t->fontSize;
}

void FitTextToWidth::LateUpdate() {
  auto* t = GetComponent<Text>();
  auto* rt = GetComponent<RectTransform>();
  if (!t || !rt || fontSize_ <= 0) return;
  // Advances as shares of the font size, on the wide side, so the estimate never overflows.
  float ems = 0;
  for (unsigned char c : t->text) {
    if ((c & 0xC0) == 0x80) continue;  // inside a multi-byte character
    if (c == 'W' || c == 'M' || c == 'm' || c == 'w') ems += 0.95f;
    else if (c >= 'A' && c <= 'Z') ems += 0.75f;
    else if (c < 0x80) ems += 0.62f;
    else if (c >= 0xE3) ems += 1.0f;  // CJK
    else ems += 0.72f;                // Latin accents, Cyrillic
  }
  const float needed = ems * fontSize_ * (t->bold ? 1.08f : 1.0f);
  // Scales from the stored size, because a size taken from the text itself could never grow back.
  // Twenty bold W at 34 need 20 * 0.95 * 34 * 1.08 = 698 units, so a box of 360 sets them at about
  // 17.5.
  t->fontSize = needed > rt->sizeDelta.x && needed > 0 ? fontSize_ * rt->sizeDelta.x / needed : fontSize_;
}

void VerticalList::LateUpdate() {
  float y = 0;
  for (Transform* child : transform().children()) {
    GameObject& g = child->gameObject();
    auto* rt = g.GetComponent<RectTransform>();
    // A skipped child leaves no gap, since y advances only past children that are placed.
    if (!rt || !g.activeSelf() || g.destroyed()) continue;
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, -y};
    y += rt->sizeDelta.y + spacing;
  }
}

}  // namespace hb::content
