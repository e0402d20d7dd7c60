/*
 * Builds menu widgets in the world w_ from two base objects: Node, placed by anchor and size, and
 * Fill, stretched over its parent. Picture, Box, Label and MakeButton add images and texts to
 * these. The LocalizedText overloads of Label and MakeButton first build the widget with the
 * English text and then pass its Text to Translate. Bind connects a click to an operation found by
 * name, while Modal, Loading and BoolPanel put together windows, progress displays and animated
 * panels.
 */
#include "content/build/UiBuilder.h"

#include "game/text/TxtTranslator.h"

namespace hb::content {

using namespace ui_colors;

namespace {
// The middle of the parent's top edge, so offsets with a negative y lead down into the parent.
constexpr Vec2 kTop{0.5f, 1};
}  // namespace

GameObject* UiBuilder::Canvas(const std::string& name, int sortingOrder) {
  GameObject* c = w_.CreateObject(name);
  // The hb:: is needed because inside this class the plain name Canvas finds the method.
  c->AddComponent<hb::Canvas>()->sortingOrder = sortingOrder;
  return c;
}

GameObject* UiBuilder::Node(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject* g = w_.CreateObject(name, parent);
  g->AddComponent<RectTransform>()->Place(anchor, pos, size);
  return g;
}

GameObject* UiBuilder::Fill(const std::string& name, Transform* parent, float inset) {
  GameObject* g = w_.CreateObject(name, parent);
  g->AddComponent<RectTransform>()->Stretch(inset);
  return g;
}

Image* UiBuilder::Picture(GameObject* g, Color c, const std::string& sprite, float cornerRadius) {
  auto* img = g->AddComponent<Image>();
  img->color = c;
  img->sprite = sprite;
  img->cornerRadius = cornerRadius;
  return img;
}

GameObject* UiBuilder::Box(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject* edge = Node(name, parent, anchor, pos, size);
  Picture(edge, kPanelEdge, "", 10);
  // The inset of 2 leaves the edge picture visible as a thin rim. The fill ignores the pointer, so
  // hits land on the edge object, which is also the one returned.
  Picture(Fill(name + " fill", &edge->transform(), 2), kPanel, "", 9)->raycastTarget = false;
  return edge;
}

Text* UiBuilder::Label(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                       const std::string& text, float fontSize, Color color, TextAnchor align) {
  auto* t = Node(name, parent, anchor, pos, size)->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = align;
  return t;
}

Text* UiBuilder::Label(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                       const LocalizedText& text, float fontSize, Color color, TextAnchor align) {
  Text* t = Label(name, parent, anchor, pos, size, text.english, fontSize, color, align);
  Translate(t, text);
  return t;
}

void UiBuilder::Translate(Text* t, const LocalizedText& text) {
  auto* tr = t->gameObject().AddComponent<TxtTranslator>();
  // The cast assigns only the LocalizedText part of the component and leaves its other fields,
  // such as _txt, alone.
  static_cast<LocalizedText&>(*tr) = text;
  tr->_txt = t;
  // Without a translations_ list the text still gets its translator, but it is not registered
  // anywhere.
  if (!translations_) return;
  translations_->Forget();
  translations_->_translator.emplace_back(tr);
}

// Unlike Translate, this takes no strings and does not add the translator to translations_.
void UiBuilder::KeepAsWritten(Text* t) {
  auto* tr = t->gameObject().AddComponent<TxtTranslator>();
  tr->_txt = t;
  tr->Reset();
  tr->AllButtonSetSame();
}

Button* UiBuilder::MakeButton(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                              const std::string& label, ButtonLook look) {
  GameObject* g = Node(name, parent, anchor, pos, size);
  // The look changes one thing at a time: Primary has the dark fill with font size 29, Small the
  // ordinary fill with 24.
  Color fill = look == ButtonLook::Primary ? kDarkBlood : kButton;
  Picture(g, fill, "", 8);
  auto* b = g->AddComponent<Button>();
  float font = look == ButtonLook::Small ? 24.0f : 29.0f;
  // The label must stay the button's first child, since the LocalizedText overload fetches it with
  // GetChild(0).
  Label(name + " label", &g->transform(), {0.5f, 0.5f}, {}, size, label, font, kText);
  return b;
}

Button* UiBuilder::MakeButton(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                              const LocalizedText& label, ButtonLook look) {
  Button* b = MakeButton(name, parent, anchor, pos, size, label.english, look);
  Translate(b->gameObject().transform().GetChild(0)->gameObject().GetComponent<Text>(), label);
  return b;
}

void UiBuilder::Bind(Button* b, std::string operation, Args args) {
  // The listener captures the world pointer, not the builder, so the builder may be gone when the
  // click comes; the world must still exist. The name is looked up at each click, and an operation
  // that no component offers only logs a warning.
  World* w = &w_;
  b->onClick.AddListener([w, operation = std::move(operation), args = std::move(args)] {
    if (!w->CallOperation(operation, args)) w->log().Warn("No component offers " + operation);
  });
}

GameObject* UiBuilder::Modal(const std::string& name, Transform* canvas, Vec2 boxSize, GameObject** box) {
  GameObject* root = Fill(name, canvas);
  // box must not be null, as it is written unconditionally. Content belongs in *box, while the
  // returned root carries the animator and so covers the dimming and the box together.
  Picture(root, kDim);  // takes the pointer, so nothing behind the window reacts
  *box = Box(name + " box", &root->transform(), {0.5f, 0.5f}, {}, boxSize);
  AddPanelAnimator(*root, false);
  return root;
}

LoadingDisplay UiBuilder::Loading(Transform* parent, const std::string& title) {
  return LoadingBar(Label("loadingTitle", parent, kTop, {0, -60}, {640, 56}, title, 38), parent);
}

LoadingDisplay UiBuilder::Loading(Transform* parent, const LocalizedText& title) {
  return LoadingBar(Label("loadingTitle", parent, kTop, {0, -60}, {640, 56}, title, 38), parent);
}

// Both Loading overloads end here and differ only in how the title was made. The returned struct
// gives the caller the slider and the percentage text, which have to be updated separately.
LoadingDisplay UiBuilder::LoadingBar(Text* title, Transform* parent) {
  LoadingDisplay d;
  d.title = title;
  d.title->bold = true;
  d.slider = Node("loadingSlider", parent, kTop, {-40, -140}, {520, 36})->AddComponent<Slider>();
  d.slider->minValue = 0;
  d.slider->maxValue = 100;
  d.slider->interactable = false;
  d.percent = Label("loadingPercentTxt", parent, kTop, {285, -140}, {100, 40}, "%0", 28, kText, TextAnchor::MiddleLeft);
  return d;
}

Animator* BoolPanel(GameObject& panel, const std::string& parameter, bool shownWhen, bool initiallyShown) {
  Animator* anim = AddPanelAnimator(panel, initiallyShown);
  using Op = AnimatorCondition::Op;
  // The two transitions test opposite values of the parameter, so just one of their conditions
  // holds at a time.
  anim->AddTransition({"", "Panel In", {{parameter, shownWhen ? Op::IfTrue : Op::IfFalse}}});
  anim->AddTransition({"", "Panel Out", {{parameter, shownWhen ? Op::IfFalse : Op::IfTrue}}});
  // Starts the parameter at the value matching the initial state: with shownWhen false and
  // initiallyShown true it becomes false, which meets the "Panel In" condition and keeps the panel
  // shown.
  anim->SetBool(parameter, initiallyShown == shownWhen);
  return anim;
}

}  // namespace hb::content
