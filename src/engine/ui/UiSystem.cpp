/*
 * Turns the widget tree under the registered canvases into pixel rectangles and routes pointer and
 * keyboard input to it. Layout places each child inside its parent's rectangle and multiplies
 * panel fades on the way down; HitTest reads that list backwards to find the top-most target.
 * BeginFrame feeds the focused text field first, then compares the hit with the hovered and
 * pressed objects kept between frames to send enter, exit, down, up and click.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Widgets.h"

namespace hb {

// Each side's scale is screen over reference, the reference being held to at least 1 so it never
// divides by zero. A 3200x900 screen with a 1600x900 reference gives 2 and 1, and an even blend
// gives exp(0.5 * ln 2), about 1.41.
float UiSystem::ScaleOf(const Canvas& c) const {
  float sw = screenSize.x / std::max(1.0f, c.referenceResolution.x);
  float sh = screenSize.y / std::max(1.0f, c.referenceResolution.y);
  // Blend in log space so halving one side and doubling the other cancel out.
  return std::exp(LerpUnclamped(std::log(sw), std::log(sh), Clamp01(c.matchWidthOrHeight)));
}

namespace {
const Canvas* CanvasOf(const GameObject& obj) {
  for (const Transform* t = &obj.transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
  return nullptr;
}
}  // namespace

namespace {
// A widget's rectangle inside its parent's, `s` being its canvas's units-to-pixels scale.
ScreenRect Place(const RectTransform& rt, const ScreenRect& parent, float s) {
  // Centre anchors and pivot, size 100x100 and offset (10, 20) in an 800x600 parent at scale 1:
  // the reference point is (400, 300), so x = 400 + 10 - 50 = 360 and y = 300 - 20 - 50 = 230.
  ScreenRect r;
  r.w = (rt.anchorMax.x - rt.anchorMin.x) * parent.w + rt.sizeDelta.x * s;
  r.h = (rt.anchorMax.y - rt.anchorMin.y) * parent.h + rt.sizeDelta.y * s;
  float refX = parent.x + LerpUnclamped(rt.anchorMin.x, rt.anchorMax.x, rt.pivot.x) * parent.w;
  float refYUp = LerpUnclamped(rt.anchorMin.y, rt.anchorMax.y, rt.pivot.y) * parent.h;
  float refY = parent.y + parent.h - refYUp;  // y grows downwards on screen
  r.x = refX + rt.anchoredPosition.x * s - rt.pivot.x * r.w;
  r.y = refY - rt.anchoredPosition.y * s - (1 - rt.pivot.y) * r.h;
  return r;
}
}  // namespace

ScreenRect UiSystem::RectOf(const GameObject& obj) const {
  ScreenRect screen{0, 0, screenSize.x, screenSize.y};
  // A canvas fills the screen and ends the recursion, whatever lies above it.
  if (obj.GetComponent<Canvas>()) return screen;
  const Transform* parentT = obj.transform().parent();
  ScreenRect parent = parentT ? RectOf(parentT->gameObject()) : screen;
  auto* rt = obj.GetComponent<RectTransform>();
  if (!rt) return parent;
  const Canvas* canvas = CanvasOf(obj);
  return Place(*rt, parent, canvas ? ScaleOf(*canvas) : 1.0f);
}

std::vector<UiElement> UiSystem::Layout() const {
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  std::vector<Canvas*> canvases;
  for (auto& c : canvases_) canvases.push_back(c.get());
  // Stable, so canvases with equal sortingOrder keep the order they registered in.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  const ScreenRect screen{0, 0, screenSize.x, screenSize.y};
  std::vector<UiElement> out;
  int depth = 0;
  for (Canvas* c : canvases) {
    if (!c->isActiveAndEnabled()) continue;
    // Nested canvases are drawn by their outer canvas's walk.
    if (const Transform* p = c->gameObject().transform().parent(); p && CanvasOf(p->gameObject())) continue;
    // Each widget is placed inside its parent's rectangle as the walk goes down, at the scale of
    // the nearest canvas above it.
    struct Item { GameObject* g; ScreenRect parentRect; float alpha; float scale; };
    std::vector<Item> stack{{&c->gameObject(), screen, 1.0f, 1.0f}};
    while (!stack.empty()) {
      Item it = stack.back();
      stack.pop_back();
      float alpha = it.alpha * PanelAlpha(*it.g);
      // A faded-out panel hides its whole subtree, since its children are never pushed.
      if (alpha <= 0.001f) continue;
      const Canvas* own = it.g->GetComponent<Canvas>();
      float scale = own ? ScaleOf(*own) : it.scale;
      ScreenRect rect = screen;
      if (!own) {
        auto* rt = it.g->GetComponent<RectTransform>();
        rect = rt ? Place(*rt, it.parentRect, scale) : it.parentRect;
      }
      out.push_back({it.g, rect, alpha, depth++});
      const auto& kids = it.g->transform().children();
      // Pushed in reverse so the first child is popped first and its whole subtree comes before
      // the next sibling, which is therefore drawn over it.
      for (auto k = kids.rbegin(); k != kids.rend(); ++k)
        if ((*k)->gameObject().activeInHierarchy()) stack.push_back({&(*k)->gameObject(), rect, alpha, scale});
    }
  }
  return out;
}

namespace {
bool TakesPointer(const GameObject& g) {
  for (auto& c : g.components()) {
    if (c->destroyed() || !c->enabled()) continue;
    if (auto* gr = dynamic_cast<const Graphic*>(c.get()); gr && gr->raycastTarget) return true;
    if (dynamic_cast<const Selectable*>(c.get())) return true;
  }
  return false;
}

// Events go to the nearest object up the tree that has a selectable, else to the hit object.
GameObject* DeliveryTarget(GameObject* hit) {
  for (GameObject* g = hit; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr) {
    // Checked before the selectable, so one on the canvas object itself is not chosen by this
    // climb.
    if (g->GetComponent<Canvas>()) break;
    if (g->GetComponent<Selectable>()) return g;
  }
  return hit;
}
}  // namespace

// A widget at half opacity or less lets the pointer through to what is beneath.
GameObject* UiSystem::HitTest(Vec2 p) const {
  auto elements = Layout();
  for (auto it = elements.rbegin(); it != elements.rend(); ++it)
    if (it->alpha > 0.5f && TakesPointer(*it->object) && it->rect.Contains(p)) return it->object;
  return nullptr;
}

void UiSystem::Deliver(GameObject* obj, void (*hook)(Component&)) {
  if (!obj || obj->destroyed()) return;
  // Indexed, with the size read again on each pass, because a hook may add components and
  // invalidate iterators.
  for (size_t i = 0; i < obj->components().size(); ++i) {
    Component* c = obj->components()[i].get();
    if (!c->destroyed() && c->enabled()) hook(*c);
  }
}

void UiSystem::Click(GameObject& target) {
  World::Scope scope(target.world());
  Ref<GameObject> ref(&target);
  // The unary plus turns the lambdas into plain function pointers, giving the list one element
  // type.
  for (auto hook : {+[](Component& c) { c.OnPointerDown(); }, +[](Component& c) { c.OnPointerUp(); },
                    +[](Component& c) { c.OnPointerClick(); }}) {
    if (!ref) return;
    for (size_t i = 0; i < target.components().size(); ++i) {
      Component* c = target.components()[i].get();
      if (!c->destroyed() && c->enabled()) hook(*c);
    }
  }
}

void UiSystem::RegisterCanvas(Canvas* c) { canvases_.emplace_back(c); }

void UiSystem::SetFocus(InputField* f) {
  if (focused_.get() == f) return;
  // The old field ends its edit, firing onEndEdit, before the new one gains focus.
  if (InputField* old = focused_.get()) old->Focus(false);
  focused_ = f;
  if (f) f->Focus(true);
}

void UiSystem::BeginFrame() {
  Input& in = world_.input();
  if (InputField* f = focused_.get()) {
    if (!f->isActiveAndEnabled()) {
      SetFocus(nullptr);
    } else {
      // Text is applied before Backspace and Return, so characters typed in the same frame are
      // part of the finished edit.
      if (!in.textThisFrame().empty()) f->Type(in.textThisFrame());
      if (in.GetKeyDown("Backspace")) f->Backspace();
      if (in.GetKeyDown("Return")) SetFocus(nullptr);
    }
  }
  // A locked pointer steers the view, not the interface; without a pointer there is nothing to hover.
  if (in.pointerLocked || !in.hasPointer()) return;
  GameObject* target = DeliveryTarget(HitTest(in.pointer()));
  if (target != hovered_.get()) {
    Deliver(hovered_.get(), [](Component& c) { c.OnPointerExit(); });
    hovered_ = target;
    Deliver(target, [](Component& c) { c.OnPointerEnter(); });
  }
  if (in.GetMouseButtonDown(0)) {
    pressed_ = target;
    Deliver(target, [](Component& c) { c.OnPointerDown(); });
    // Pressing anywhere but on a usable text field drops the focus.
    auto* field = target ? target->GetComponent<InputField>() : nullptr;
    SetFocus(field && field->usable() ? field : nullptr);
  }
  if (in.GetMouseButtonUp(0)) {
    // The release goes to the object that was pressed, even if the pointer has left it; a click
    // needs both to match. Pressing A and releasing over B gives A an up and no click.
    GameObject* was = pressed_.get();
    pressed_ = nullptr;
    Deliver(was, [](Component& c) { c.OnPointerUp(); });
    if (was && was == target) Deliver(was, [](Component& c) { c.OnPointerClick(); });
  }
}

}  // namespace hb
