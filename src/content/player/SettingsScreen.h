#pragma once
// The Settings panel (hidden until opened), and a button that runs a function, which the player's
// own screens use where a named operation would reach another player's copy.
#include <functional>
#include <string>

#include "content/build/UiBuilder.h"

namespace hb {
class SettingsPanel;
}

namespace hb::content {

/// A button with a fixed English label that runs `onClick`.
Button* ActionButton(UiBuilder& ui, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                     const std::string& label, std::function<void()> onClick, ButtonLook look = ButtonLook::Normal);

/// What an ActionButton runs to call a component's operation, as long as the component lives.
template <typename T>
std::function<void()> CallOn(T& target, void (T::*op)()) {
  return [ref = Ref<T>(&target), op] {
    if (T* t = ref.get()) (t->*op)();
  };
}

/// Builds the Settings panel under a screen canvas, hidden. Its labels are English whatever the
/// language, so the panel stays readable when the stored language is unusable.
SettingsPanel* BuildSettingsPanel(UiBuilder& ui, Transform* canvas);

}  // namespace hb::content
