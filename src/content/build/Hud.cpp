/*
 * Creates interface objects directly in a World: Widget makes a child with an anchored
 * RectTransform, Label puts a Text on such a child, and LoadingPanel combines both into a
 * full-screen cover with a title, a percentage and a bar.
 */
#include "content/build/Hud.h"

namespace hb::content {

GameObject* ScreenCanvas(World& w, const std::string& name, int sortingOrder) {
  GameObject* c = w.CreateObject(name);
  c->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  return c;
}

GameObject* Widget(World& w, const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject* g = w.CreateObject(name, &parent);
  g->AddComponent<RectTransform>()->Place(anchor, pos, size);
  return g;
}

Text* Label(World& w, const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size,
            const std::string& text, float fontSize, Color color) {
  auto* t = Widget(w, name, parent, anchor, pos, size)->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  return t;
}

GameObject* LoadingPanel(World& w, Transform& canvas, const std::string& name) {
  GameObject* panel = w.CreateObject(name, &canvas);
  panel->AddComponent<RectTransform>()->Stretch();
  panel->AddComponent<Image>()->color = Color{0.01f, 0.01f, 0.015f, 0.97f};
  AddPanelAnimator(*panel, false);
  Label(w, "loadingTitle", panel->transform(), {0.5f, 0.5f}, {0, 80}, {900, 80}, "LOADING", 54,
        Color{0.75f, 0.1f, 0.08f, 1})->bold = true;
  // This is only a starting text. Nothing here ties it to the slider, so whoever reports progress
  // must update both.
  Label(w, "loadingPercentTxt", panel->transform(), {0.5f, 0.5f}, {0, -70}, {300, 50}, "%0", 36);
  GameObject* bar = Widget(w, "loadingSlider", panel->transform(), {0.5f, 0.5f}, {0, -10}, {700, 18});
  auto* slider = bar->AddComponent<Slider>();
  // The slider's value is a percentage, not a fraction: half done is 50.
  slider->maxValue = 100;
  slider->interactable = false;
  bar->AddComponent<Image>()->color = Color{0.15f, 0.15f, 0.16f, 1};
  // The object is switched off once its children are built, in addition to the animator starting
  // as not shown, so it must be made active before it can appear.
  panel->SetActive(false);
  return panel;
}

}  // namespace hb::content
