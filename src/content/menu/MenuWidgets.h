#pragma once
// Small helpers that build the menu's interface: placed nodes, dark panels, labels that follow the
// language, buttons bound to named operations, and modal windows. Every translated label joins
// the menu's TranslateTime list, so a language change re-applies it at once.
#include <string>

#include "content/menu/MenuTexts.h"
#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "game/text/TranslateTime.h"

namespace hb::content {

namespace menu_colors {
inline constexpr Color kText = Color::Hex(0xdcd6cc);
inline constexpr Color kDimText = Color::Hex(0x8f8a82);
inline constexpr Color kBlood = Color::Hex(0xa3161a);
inline constexpr Color kDarkBlood = Color::Hex(0x4a0c0e);
inline constexpr Color kPanel = Color(0.035f, 0.03f, 0.035f, 0.97f);
inline constexpr Color kPanelEdge = Color(0.35f, 0.05f, 0.06f, 0.9f);
inline constexpr Color kButton = Color(0.13f, 0.085f, 0.085f, 0.95f);
inline constexpr Color kDim = Color(0, 0, 0, 0.62f);
}  // namespace menu_colors

enum class ButtonLook { Normal, Primary, Small };

class MenuUi {
 public:
  MenuUi(World& w, TranslateTime* translations) : w_(w), translations_(translations) {}
  World& world() { return w_; }

  /// An interface node centred at `pos` from the parent's anchor point.
  GameObject* Node(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size);
  /// A node filling its parent, inset on every side.
  GameObject* Fill(const std::string& name, Transform* parent, float inset = 0);
  /// A dark box with a thin red edge.
  GameObject* Box(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size);
  Image* Picture(GameObject* g, Color c, const std::string& sprite = "", float cornerRadius = 0);

  Text* Label(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& text,
              float fontSize, Color color = menu_colors::kText, TextAnchor align = TextAnchor::MiddleCenter);
  /// A label in the current language that follows language changes.
  Text* Label(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size, MenuText text,
              float fontSize, Color color = menu_colors::kText, TextAnchor align = TextAnchor::MiddleCenter);
  /// Puts a translator on an existing text.
  void Translate(Text* t, MenuText text);

  /// A button whose label follows the language; clicking calls the named operation.
  Button* MakeButton(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size, MenuText label,
                     ButtonLook look = ButtonLook::Normal);
  /// A button with a fixed label (region codes, symbols).
  Button* MakeButton(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                     const std::string& label, ButtonLook look = ButtonLook::Normal);
  /// Clicking calls "Class.Method" on the first component that has it.
  void Bind(Button* b, std::string operation, Args args = {});

  /// A modal window: a dimmed screen that takes every pointer event and a centred box, hidden
  /// at first. Returns the window's root; children go under the box (`box` out).
  GameObject* Modal(const std::string& name, Transform* canvas, Vec2 boxSize, GameObject** box);

 private:
  World& w_;
  TranslateTime* translations_;
};

}  // namespace hb::content
