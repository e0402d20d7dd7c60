/*
 * Routes a press first to an open drop-down list and then to a slider. A press the list consumes
 * sets taken_, which Up reports once and clears, so press and release are swallowed together. A
 * slider press returns false but keeps the slider in slider_, and Move then sets its value until
 * Up lets go.
 */
#include "client/ui/WidgetPointer.h"

#include "client/ui/WidgetGeometry.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

namespace hb::client {

namespace {

// The nearest selectable of a given kind at or above the hit widget, below its canvas.
template <typename T>
T* SelectableAt(World& world, Vec2 p) {
  GameObject* g = world.ui().HitTest(p);
  for (; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr) {
    if (g->GetComponent<Canvas>()) return nullptr;
    // The nearest Selectable decides even when it has no T: a button lying inside a slider gives
    // null instead of starting a drag.
    if (g->GetComponent<Selectable>()) return g->GetComponent<T>();
  }
  return nullptr;
}

}  // namespace

bool WidgetPointer::Down(World& world, Vec2 p) {
  World::Scope scope(world);
  taken_ = false;
  if (world.input().pointerLocked) return false;
  for (Dropdown* d : world.FindObjectsOfType<Dropdown>()) {
    if (!d->expanded) continue;
    ScreenRect box = world.ui().RectOf(d->gameObject());
    if (box.Contains(p)) return false;  // the box's own click closes the list
    auto rows = DropdownRows(box, static_cast<int>(d->options.size()), world.ui().screenSize);
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].Contains(p)) {
        d->expanded = false;
        d->SetValue(static_cast<int>(i));
        return taken_ = true;
      }
    // A press outside both box and rows closes the list without changing the value, and still
    // counts as taken.
    d->expanded = false;
    return taken_ = true;
  }
  if (Slider* s = SelectableAt<Slider>(world, p); s && s->usable()) {
    slider_ = s;
    // Applies the press position at once, so the knob jumps to the pointer before any movement.
    Move(world, p);
  }
  return false;
}

void WidgetPointer::Move(World& world, Vec2 p) {
  Slider* s = slider_.get();
  if (!s) return;
  World::Scope scope(world);
  float f = SliderFractionAt(world.ui().RectOf(s->gameObject()), p.x);
  // With a range of 10 to 30, a fraction of 0.25 sets 15.
  s->SetValue(s->minValue + (s->maxValue - s->minValue) * f);
}

bool WidgetPointer::Up(World& world, Vec2 p) {
  if (slider_) Move(world, p);
  slider_ = nullptr;
  bool taken = taken_;
  taken_ = false;
  return taken;
}

}  // namespace hb::client
