#pragma once
// Small behaviours that make the menu feel alive: a loading ring that turns, a slow sway of the
// character platform, a lamp that flickers, a text shown while its button is hovered, and a list
// that stacks its rows.
#include "engine/core/Behaviour.h"
#include "engine/render/Render.h"
#include "engine/math/Random.h"
#include "engine/ui/Widgets.h"

namespace hb::content {

/// Turns a radial-filled image round and round.
class LoadingSpinner : public Behaviour {
  HB_COMPONENT(LoadingSpinner)
 public:
  float period = 1.2f;
  void Update() override;
};

/// Sways its object about the vertical axis, so the figure on it shows its sides but keeps facing
/// the camera.
class PlatformSway : public Behaviour {
  HB_COMPONENT(PlatformSway)
 public:
  float amplitude = 22;  // degrees
  float speed = 0.45f;   // radians per second
  void Update() override;
};

/// A lamp whose light now and then stutters. Draws from a source of its own, so decoration never
/// changes the game's random sequence.
class LampFlicker : public Behaviour {
  HB_COMPONENT(LampFlicker)
 public:
  Ref<Light> lamp;
  Ref<MeshRenderer> bulb;
  float baseIntensity = 1;
  void Start() override;
  void Update() override;

 private:
  Random random_{7};
  float nextFlicker_ = 0, flickerUntil_ = 0;
};

/// Shows `highlight` instead of `normal` while the pointer is over the object.
class HoverSwap : public Behaviour {
  HB_COMPONENT(HoverSwap)
 public:
  Ref<GameObject> normal, highlight;
  void Start() override { Show(false); }
  void OnPointerEnter() override { Show(true); }
  void OnPointerExit() override { Show(false); }

 private:
  void Show(bool hovered);
};

/// Keeps the whole reference layout of its canvas on screen at any window shape: a window wider
/// than the reference scales with its height, a narrower or portrait one with its width, so no
/// edge of the layout is ever cut off and nothing is pushed over anything else.
class FitCanvas : public Behaviour {
  HB_COMPONENT(FitCanvas)
 public:
  void Update() override;
};

/// Slides the menu camera sideways with the window's shape: on a wide screen the figure stands
/// right of the menu, on a narrow or portrait one it comes to the middle, where a narrow view
/// still shows it.
class MenuCameraFit : public Behaviour {
  HB_COMPONENT(MenuCameraFit)
 public:
  Vec3 widePosition, wideTarget;
  /// The sideways offset (world units) of the wide view that goes as the window narrows.
  float sideOffset = 1.2f;
  /// How far it steps back at a portrait window, so the figure is not all legs behind the panels.
  float pullBack = 1.6f;
  void Start() override;
  void Update() override;
};

/// Keeps a one-line text (a nickname) on one line inside its box: a text too long for the box at
/// its font size is set smaller, by a generous estimate of its characters' widths.
class FitTextToWidth : public Behaviour {
  HB_COMPONENT(FitTextToWidth)
 public:
  void Start() override;
  void LateUpdate() override;

 private:
  float fontSize_ = 0;
};

/// Stacks the active children top-down, `spacing` apart, in their order.
class VerticalList : public Behaviour {
  HB_COMPONENT(VerticalList)
 public:
  float spacing = 10;
  void LateUpdate() override;
};

}  // namespace hb::content
