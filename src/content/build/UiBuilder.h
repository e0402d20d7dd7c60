#pragma once
// The helpers every scene's interface is built from: canvases, placed nodes, dark boxes, labels
// (fixed, or in the current language and following language changes), buttons bound to named
// operations, modal windows and the loading display. Every translated label joins the scene's
// TranslateTime list when there is one, so a language change re-applies it at once.
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "game/text/Language.h"
#include "game/text/TranslateTime.h"

namespace hb::content {

namespace ui_colors {
inline constexpr Color kText = Color::Hex(0xdcd6cc);
inline constexpr Color kDimText = Color::Hex(0x8f8a82);
inline constexpr Color kBlood = Color::Hex(0xa3161a);
inline constexpr Color kDarkBlood = Color::Hex(0x4a0c0e);
inline constexpr Color kPanel = Color(0.035f, 0.03f, 0.035f, 1.0f);  // nothing shows through
inline constexpr Color kPanelEdge = Color(0.35f, 0.05f, 0.06f, 0.9f);
inline constexpr Color kButton = Color(0.13f, 0.085f, 0.085f, 0.95f);
inline constexpr Color kDim = Color(0, 0, 0, 0.62f);
}  // namespace ui_colors

enum class ButtonLook { Normal, Primary, Small };

/// The loading display's parts; the scene's progress display finds the bar and the percentage by
/// their names, "loadingSlider" (0 to 100) and "loadingPercentTxt".
struct LoadingDisplay {
  Text* title = nullptr;
  Slider* slider = nullptr;
  Text* percent = nullptr;
};

class UiBuilder {
 public:
  /// `translations` may be null: translated labels then take the language when they are made.
  UiBuilder(World& w, TranslateTime* translations) : w_(w), translations_(translations) {}
  World& world() { return w_; }

  /// A root object with a canvas, drawn above those of lower sorting order.
  GameObject* Canvas(const std::string& name, int sortingOrder = 0);
  /// An interface node centred at `pos` (canvas units, y up) from the parent's anchor point.
  GameObject* Node(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size);
  /// A node filling its parent, inset on every side.
  GameObject* Fill(const std::string& name, Transform* parent, float inset = 0);
  /// A dark box with a thin red edge.
  GameObject* Box(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size);
  Image* Picture(GameObject* g, Color c, const std::string& sprite = "", float cornerRadius = 0);

  Text* Label(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& text,
              float fontSize, Color color = ui_colors::kText, TextAnchor align = TextAnchor::MiddleCenter);
  /// A label in the current language that follows language changes.
  Text* Label(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size, const LocalizedText& text,
              float fontSize, Color color = ui_colors::kText, TextAnchor align = TextAnchor::MiddleCenter);
  /// Puts a translator on an existing text.
  void Translate(Text* t, const LocalizedText& text);
  /// Marks a text that reads the same in every language (a region code): its translator holds
  /// the text as written in all ten variants.
  void KeepAsWritten(Text* t);

  /// A button whose label follows the language; clicking calls the named operation.
  Button* MakeButton(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                     const LocalizedText& label, ButtonLook look = ButtonLook::Normal);
  /// A button with a fixed label (region codes, symbols).
  Button* MakeButton(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                     const std::string& label, ButtonLook look = ButtonLook::Normal);
  /// Clicking calls "Class.Method" on the first component that has it.
  void Bind(Button* b, std::string operation, Args args = {});

  /// A modal window: a dimmed screen that takes every pointer event and a centred box, hidden
  /// at first. Returns the window's root; children go under the box (`box` out).
  GameObject* Modal(const std::string& name, Transform* canvas, Vec2 boxSize, GameObject** box);

  /// The loading display: a bold title over a progress bar with its percentage ("%0") to the
  /// right, laid out from the top of `parent` (at least 700 x 200).
  LoadingDisplay Loading(Transform* parent, const std::string& title);
  LoadingDisplay Loading(Transform* parent, const LocalizedText& title);

 private:
  LoadingDisplay LoadingBar(Text* title, Transform* parent);

  World& w_;
  TranslateTime* translations_;
};

/// A panel shown and hidden by a bool of its animation controller: shown while `parameter` is
/// `shownWhen`, with the "Panel In" / "Panel Out" fades. Starts as `initiallyShown`.
Animator* BoolPanel(GameObject& panel, const std::string& parameter, bool shownWhen, bool initiallyShown);

}  // namespace hb::content
