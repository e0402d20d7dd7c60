#pragma once
// The translation pass: every text widget and every object name of a freshly built scene or
// template that has a row in the fixed-text table gets its translator, so it shows the current
// language when it wakes. In the menu the new translators also join the scene's TranslateTime
// list, so a language change reaches them at once. A text with letters and no row is logged.
#include <functional>

#include "engine/core/World.h"

namespace hb::content {

/// Gives translators to the texts and names under `root` (the whole scene when null) that have
/// none yet.
void TranslateFixedTexts(World& w, GameObject* root = nullptr);

/// A scene builder that runs the pass after building.
std::function<void(World&)> SceneWithFixedTexts(std::function<void(World&)> build);
/// A template builder that runs the pass on the built object.
World::TemplateBuilder TemplateWithFixedTexts(World::TemplateBuilder build);

}  // namespace hb::content
