#pragma once
// Draws the world's interface widgets in the UI system's draw order: images (procedural
// pictures by sprite name, fill amounts), texts, buttons with hover/pressed/disabled tints,
// sliders, switches, text inputs with a caret, drop-downs (their open lists on top of all else).
#include <string>

#include "client/ui/TextRenderer.h"
#include "client/ui/UiBatch.h"

namespace hb {
class World;
class GameObject;
class Canvas;
}  // namespace hb

namespace hb::client {

class UiRenderer {
 public:
  UiRenderer(UiBatch& batch, TextRenderer& text) : batch_(batch), text_(text) {}

  /// Draws every visible widget of the world; `time` drives the caret's blink.
  void Draw(World& world, float time);

  struct Stats {
    int widgets = 0, texts = 0, missingGlyphs = 0;
    /// Texts drawn smaller than written so that they fit their box.
    int shrunkTexts = 0;
  };
  const Stats& stats() const { return stats_; }

 private:
  void DrawImage(const GameObject& g, ScreenRect r, float alpha);
  void DrawBloodFrame(const ScreenRect& r, const Color& c);
  void DrawText(const GameObject& g, const ScreenRect& r, float alpha, float scale);
  void DrawSlider(const GameObject& g, const ScreenRect& r, float alpha);
  void DrawToggle(const GameObject& g, const ScreenRect& r, float alpha);
  void DrawInputField(const GameObject& g, const ScreenRect& r, float alpha, float scale, float time);
  void DrawDropdownBox(const GameObject& g, const ScreenRect& r, float alpha, float scale);
  void DrawDropdownList(World& world, const GameObject& g, const ScreenRect& r, float alpha, float scale);

  UiBatch& batch_;
  TextRenderer& text_;
  Stats stats_;
};

/// Canvas units to pixels for a widget (1 outside any canvas).
float WidgetScale(World& world, const GameObject& g);

}  // namespace hb::client
