#include "content/menu/MenuDecor.h"

#include <cmath>

#include "engine/core/World.h"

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

void VerticalList::LateUpdate() {
  float y = 0;
  for (Transform* child : transform().children()) {
    GameObject& g = child->gameObject();
    auto* rt = g.GetComponent<RectTransform>();
    if (!rt || !g.activeSelf() || g.destroyed()) continue;
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, -y};
    y += rt->sizeDelta.y + spacing;
  }
}

}  // namespace hb::content
