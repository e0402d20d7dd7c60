#pragma once
// Screen-interface helpers shared by the game scenes: a canvas, texts, and the loading panel.
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Widgets.h"

namespace hb::content {

GameObject* ScreenCanvas(World& w, const std::string& name, int sortingOrder = 0);
/// A widget placed at `anchor` + `pos` (canvas units, y up) with a size.
GameObject* Widget(World& w, const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size);
Text* Label(World& w, const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size,
            const std::string& text, float fontSize, Color color = Color::White());
/// A full-screen panel, hidden, with "loadingPercentTxt" and "loadingSlider" (0 to 100).
GameObject* LoadingPanel(World& w, Transform& canvas, const std::string& name = "loadingPanel");

}  // namespace hb::content
