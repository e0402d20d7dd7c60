/*
 * Draws the interface widgets of one frame from the rectangles, alphas and order that the UI
 * system's Layout returns. Draw walks the elements and sends each enabled component to its own
 * method, which adds shapes to batch_ and text through text_, so later elements cover earlier
 * ones. Open dropdown lists wait until the walk is over and so lie on top of the other widgets.
 * WidgetScale turns canvas units into pixels for paddings, corners and font sizes. The batch has
 * to be begun before Draw and flushed after it.
 */
#include "client/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "client/ui/WidgetGeometry.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

namespace hb::client {

namespace {

const Color kTrack{0.13f, 0.13f, 0.15f, 1};
const Color kAccent{0.72f, 0.12f, 0.1f, 1};
const Color kKnob{0.93f, 0.92f, 0.9f, 1};
const Color kField{0.08f, 0.08f, 0.09f, 0.92f};
const Color kFieldBorder{0.55f, 0.55f, 0.58f, 1};
const Color kButton{0.22f, 0.22f, 0.25f, 1};

// Scales the brightness by k and multiplies the alpha separately.
Color Scaled(const Color& c, float k, float alpha) { return {c.r * k, c.g * k, c.b * k, c.a * alpha}; }

// How a selectable's state shows on its picture: brighter under the pointer, darker while
// pressed, faded when it cannot be used.
Color Tint(const GameObject& g, Color c) {
  auto* s = g.GetComponent<Selectable>();
  if (!s) return c;
  // The order of the tests sets the priority: unusable wins over pressed, and pressed over
  // hovered.
  if (!s->usable()) return {c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, c.a * 0.5f};
  if (s->pressed()) return {c.r * 0.75f, c.g * 0.75f, c.b * 0.75f, c.a};
  // Moves each channel a fifth of the way to white, so 0.5 becomes 0.6 and a channel at 1 stays
  // there.
  if (s->hovered()) return {c.r + (1 - c.r) * 0.2f, c.g + (1 - c.g) * 0.2f, c.b + (1 - c.b) * 0.2f, c.a};
  return c;
}

bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

ScreenRect Inset(const ScreenRect& r, float d) { return {r.x + d, r.y + d, r.w - 2 * d, r.h - 2 * d}; }

}  // namespace

// Starts at the widget itself and climbs to the nearest Canvas, so a nested canvas wins over an
// outer one. Without any canvas, units are pixels.
float WidgetScale(World& world, const GameObject& g) {
  for (const Transform* t = &g.transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) return world.ui().ScaleOf(*c);
  return 1;
}

void UiRenderer::Draw(World& world, float time) {
  stats_ = {};
  std::vector<UiElement> elements = world.ui().Layout();
  // Points into elements, which therefore must not change until the lists are drawn.
  std::vector<const UiElement*> openLists;
  for (const UiElement& e : elements) {
    const GameObject& g = *e.object;
    float scale = WidgetScale(world, g);
    ++stats_.widgets;
    // An enabled image stands in for the button's own background; the plain rounded box appears
    // only without one. The components below are separate tests, so one object can show several of
    // them.
    if (auto* img = g.GetComponent<Image>(); img && img->enabled()) DrawImage(g, e.rect, e.alpha);
    else if (auto* b = g.GetComponent<Button>(); b && b->enabled())
      batch_.Rect(e.rect, Tint(g, kButton).WithAlpha(Tint(g, kButton).a * e.alpha), 6 * scale);
    if (auto* s = g.GetComponent<Slider>(); s && s->enabled()) DrawSlider(g, e.rect, e.alpha);
    if (auto* t = g.GetComponent<Toggle>(); t && t->enabled()) DrawToggle(g, e.rect, e.alpha);
    if (auto* f = g.GetComponent<InputField>(); f && f->enabled()) DrawInputField(g, e.rect, e.alpha, scale, time);
    if (auto* d = g.GetComponent<Dropdown>(); d && d->enabled()) {
      DrawDropdownBox(g, e.rect, e.alpha, scale);
      if (d->expanded) openLists.push_back(&e);
    }
    if (auto* t = g.GetComponent<Text>(); t && t->enabled()) DrawText(g, e.rect, e.alpha, scale);
  }
  for (const UiElement* e : openLists)
    DrawDropdownList(world, *e->object, e->rect, e->alpha, WidgetScale(world, *e->object));
}

void UiRenderer::DrawImage(const GameObject& g, ScreenRect r, float alpha) {
  const Image& img = *g.GetComponent<Image>();
  Color c = Tint(g, img.color);
  c.a *= alpha;
  // Clamped, so an amount outside 0 to 1 cannot stretch the picture past its rectangle.
  float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
  float radial = 1;
  switch (img.fillMethod) {
    case Image::FillMethod::None: break;
    case Image::FillMethod::Horizontal: r.w *= fill; break;
    case Image::FillMethod::Vertical:
      // Fills from the bottom up: with a height of 100 and a fill of 0.25 the top moves down by 75
      // and 25 remain.
      r.y += r.h * (1 - fill);
      r.h *= fill;
      break;
    // The rectangle keeps its size; the shader cuts out the sector.
    case Image::FillMethod::Radial360: radial = fill; break;
  }
  // Without a fill method the amount is ignored, so such an image is drawn even at 0.
  if (fill <= 0 && img.fillMethod != Image::FillMethod::None) return;
  const std::string& s = img.sprite;
  if (s == "crosshairOn" || s == "crosshairOff") {
    // Off: a small dim dot. On (something to act on): a brighter dot inside a ring. A dark halo
    // keeps both visible over a lit surface.
    float d = std::min(r.w, r.h);
    bool on = s == "crosshairOn";
    float dotSize = d * (on ? 0.3f : 0.22f);
    Color halo = Color{0, 0, 0, 0.45f * c.a};
    // The halo reaches two pixels past the shape on each side. With d = 20 and the crosshair on,
    // it is a ring 24 wide and 4 thick, under a bright ring 20 wide and 1.8 thick; when off, it is
    // a disc of 8.4 behind a dot of 4.4.
    float h = on ? d + 4 : dotSize + 4;
    batch_.Ellipse({r.x + (r.w - h) * 0.5f, r.y + (r.h - h) * 0.5f, h, h}, halo, on ? std::max(3.5f, d * 0.2f) : 0, radial);
    batch_.Ellipse({r.x + (r.w - dotSize) * 0.5f, r.y + (r.h - dotSize) * 0.5f, dotSize, dotSize},
                   on ? c : c.WithAlpha(c.a * 0.55f), 0, radial);
    if (on) batch_.Ellipse({r.x + (r.w - d) * 0.5f, r.y + (r.h - d) * 0.5f, d, d}, c, std::max(1.5f, d * 0.09f), radial);
  } else if (s == "bloodframe") {
    DrawBloodFrame(r, c);
  } else if (s == "crosshair") {
    float d = std::min(r.w, r.h);
    ScreenRect dot{r.x + (r.w - d * 0.3f) * 0.5f, r.y + (r.h - d * 0.3f) * 0.5f, d * 0.3f, d * 0.3f};
    batch_.Ellipse(dot, c, 0, radial);
    batch_.Ellipse({r.x + (r.w - d) * 0.5f, r.y + (r.h - d) * 0.5f, d, d}, c.WithAlpha(c.a * 0.6f), std::max(1.0f, d * 0.1f), radial);
  } else if (Has(s, "ring")) {
    batch_.Ellipse(r, c, std::max(1.5f, std::min(r.w, r.h) * 0.12f), radial);
  } else if (Has(s, "circle") || Has(s, "disc") || Has(s, "knob") || Has(s, "dot") || Has(s, "round")) {
    batch_.Ellipse(r, c, 0, radial);
  } else {
    batch_.Rect(r, c, img.cornerRadius, radial);
  }
}

// The screen damage frame: dark red bands along the edges, deepest at the border, that reach
// further in as the effect's alpha grows past 1 (the effect goes to 3 and beyond at low health).
// Its colour tints the blood, so a black colour leaves a black frame.
void UiRenderer::DrawBloodFrame(const ScreenRect& r, const Color& c) {
  if (c.a <= 0) return;
  constexpr int kBands = 10;
  // The reach stops growing at 3. On a shorter side of 1000 pixels an alpha of 1 gives a depth of
  // 140 and an alpha of 3 gives 260.
  const float strength = std::min(c.a, 3.0f);
  const float depth = std::min(r.w, r.h) * (0.08f + 0.06f * strength);
  // Each band is faint because they overlap. At full strength the innermost part has one layer of
  // 0.14, while the border has all ten, which together cover about 1 - 0.86^10 = 0.78.
  const Color blood{0.42f * c.r / 0.6f, 0.02f * c.g, 0.02f * c.b, std::min(c.a, 1.0f) * 0.14f};
  for (int i = 0; i < kBands; ++i) {
    // The first band is the deepest and the last is a tenth of it, so layers pile up towards the
    // border.
    float t = depth * static_cast<float>(kBands - i) / kBands;
    batch_.Rect({r.x, r.y, r.w, t}, blood);
    batch_.Rect({r.x, r.y + r.h - t, r.w, t}, blood);
    // The side strips leave out the height of the top and bottom ones, otherwise the corners would
    // be blended twice in each band.
    batch_.Rect({r.x, r.y + t, t, r.h - 2 * t}, blood);
    batch_.Rect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, blood);
  }
}

void UiRenderer::DrawText(const GameObject& g, const ScreenRect& r, float alpha, float scale) {
  const Text& t = *g.GetComponent<Text>();
  if (t.text.empty()) return;
  TextStyle style{t.fontSize, t.bold, false, t.color};
  TextOptions options{.alignment = t.alignment, .richText = t.richText, .scale = scale};
  // Shrinks text that is too large for its box. The smaller size applies to this drawing only and
  // leaves the component's font size alone.
  FittedText fitted = text_.Fit(t.text, style, r, options);
  text_.DrawLayout(fitted.layout, {}, alpha);
  ++stats_.texts;
  stats_.missingGlyphs += fitted.layout.missing;
  // Adds 1 when the text had to be drawn smaller.
  stats_.shrunkTexts += fitted.shrink < 1;
}

void UiRenderer::DrawSlider(const GameObject& g, const ScreenRect& r, float alpha) {
  const Slider& s = *g.GetComponent<Slider>();
  float f = s.normalizedValue();
  ScreenRect track = SliderTrack(r);
  batch_.Rect(track, Tint(g, kTrack).WithAlpha(alpha), track.h * 0.5f);
  ScreenRect knob = SliderKnob(r, f);
  // Ends at the knob's centre, so the knob hides the rounded end of the filled part.
  ScreenRect filled{track.x, track.y, knob.x + knob.w * 0.5f - track.x, track.h};
  batch_.Rect(filled, Tint(g, kAccent).WithAlpha(alpha), track.h * 0.5f);
  batch_.Ellipse(knob, Tint(g, kKnob).WithAlpha(alpha));
}

void UiRenderer::DrawToggle(const GameObject& g, const ScreenRect& r, float alpha) {
  const Toggle& t = *g.GetComponent<Toggle>();
  // Limits the height so that a track twice as wide as high fits. A 100 by 30 box gives a 60 by 30
  // track at the left edge.
  float h = std::min(r.h, r.w * 0.5f);
  ScreenRect track{r.x, r.y + (r.h - h) * 0.5f, h * 2, h};
  batch_.Rect(track, Tint(g, t.isOn() ? kAccent : kTrack).WithAlpha(alpha), h * 0.5f);
  float k = h * 0.8f;
  // The knob is 0.8 of the height with an equal margin around it. For a height of 30 it is 24 wide
  // and starts 3 pixels into the track when off, 33 when on.
  ScreenRect knob{t.isOn() ? track.x + track.w - h + (h - k) * 0.5f : track.x + (h - k) * 0.5f, track.y + (h - k) * 0.5f, k, k};
  batch_.Ellipse(knob, Tint(g, kKnob).WithAlpha(alpha));
}

void UiRenderer::DrawInputField(const GameObject& g, const ScreenRect& r, float alpha, float scale, float time) {
  const InputField& f = *g.GetComponent<InputField>();
  // An image on the same object serves as the field's background. Otherwise the border is a full
  // box with a smaller, darker one laid over it.
  if (!g.GetComponent<Image>()) {
    batch_.Rect(r, Tint(g, f.focused() ? kFieldBorder : Scaled(kFieldBorder, 0.6f, 1)).WithAlpha(alpha), 5 * scale);
    batch_.Rect(Inset(r, std::max(1.0f, 2 * scale)), kField.WithAlpha(kField.a * alpha), 4 * scale);
  }
  float pad = 12 * scale;
  ScreenRect area{r.x + pad, r.y, r.w - 2 * pad, r.h};
  // The division undoes the scale that Layout applies later. A field 60 pixels high at scale 1.5
  // gives a size of 18, which is drawn at 27 pixels.
  TextStyle style{std::max(8.0f, r.h * 0.45f / scale), false, false, Color::White()};
  TextOptions options{.alignment = TextAnchor::MiddleLeft, .wrap = false, .keepTail = true, .scale = scale};
  bool empty = f.text().empty();
  if (!empty) {
    std::string shown = f.text();
    TextLayout layout = text_.Draw(shown, style, area, options, alpha);
    stats_.missingGlyphs += layout.missing;
    ++stats_.texts;
  } else if (!f.placeholder.empty() && !f.focused()) {
    style.color = Color(0.6f, 0.6f, 0.62f, 0.8f);
    style.italic = true;
    text_.Draw(f.placeholder, style, area, options, alpha);
  }
  // The caret blinks about twice a second after the last typed character.
  if (f.focused() && std::fmod(time, 1.0f) < 0.55f) {
    TextLayout at = text_.Layout(empty ? std::string() : f.text(), style, area, options);
    // Layout leaves trailing spaces out of the line width but still moves the pen over them, so in
    // a full field the pen can pass the right edge; the caret is held there.
    float x = empty ? area.x : std::min(at.endX, area.x + area.w);
    float h = r.h * 0.55f;
    batch_.Rect({x + 1, r.y + (r.h - h) * 0.5f, std::max(1.5f, 2 * scale), h}, kKnob.WithAlpha(alpha));
  }
}

void UiRenderer::DrawDropdownBox(const GameObject& g, const ScreenRect& r, float alpha, float scale) {
  const Dropdown& d = *g.GetComponent<Dropdown>();
  // As with the input field, an image on the object replaces this box.
  if (!g.GetComponent<Image>()) batch_.Rect(r, Tint(g, kButton).WithAlpha(alpha), 5 * scale);
  float pad = 12 * scale;
  TextStyle style{std::max(8.0f, r.h * 0.42f / scale), false, false, Color::White()};
  TextOptions options{.alignment = TextAnchor::MiddleLeft, .wrap = false, .scale = scale};
  // With no valid choice, such as an empty list, only the arrow is drawn.
  if (d.value() >= 0 && d.value() < static_cast<int>(d.options.size()))
    text_.Draw(d.options[static_cast<size_t>(d.value())], style, {r.x + pad, r.y, r.w - 2 * pad - r.h * 0.5f, r.h}, options, alpha);
  // The arrow is drawn into the same box, aligned right; the label's rectangle above is narrower
  // by half the box height to leave room for it.
  options.alignment = TextAnchor::MiddleRight;
  text_.Draw(d.expanded ? "\u25B2" : "\u25BC", style, {r.x, r.y, r.w - pad, r.h}, options, alpha);
}

void UiRenderer::DrawDropdownList(World& world, const GameObject& g, const ScreenRect& r, float alpha, float scale) {
  const Dropdown& d = *g.GetComponent<Dropdown>();
  // The loop below reads one option per row, so there must not be more rows than options.
  std::vector<ScreenRect> rows = DropdownRows(r, static_cast<int>(d.options.size()), world.ui().screenSize);
  Vec2 pointer = world.input().pointer();
  float pad = 12 * scale;
  TextStyle style{std::max(8.0f, r.h * 0.42f / scale), false, false, Color::White()};
  TextOptions options{.alignment = TextAnchor::MiddleLeft, .wrap = false, .scale = scale};
  for (size_t i = 0; i < rows.size(); ++i) {
    Color bg = static_cast<int>(i) == d.value() ? Scaled(kAccent, 0.8f, 1) : Scaled(kButton, 0.8f, 1);
    // Applied on top of the row's own colour, so the chosen row also lights up under the pointer.
    if (rows[i].Contains(pointer)) bg = Scaled(bg, 1.35f, 1);
    batch_.Rect(rows[i], bg.WithAlpha(0.97f * alpha));
    text_.Draw(d.options[i], style, {rows[i].x + pad, rows[i].y, rows[i].w - 2 * pad, rows[i].h}, options, alpha);
  }
}

}  // namespace hb::client
