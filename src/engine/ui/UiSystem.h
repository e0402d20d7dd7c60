#pragma once
// Lays out the interface widgets on the screen and delivers pointer and keyboard events to them:
// enter/exit as the pointer moves, down/up/click on the primary button, focus and typing for text
// inputs. The client feeds the pointer through Input; tests can click a widget directly.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/ui/RectTransform.h"

namespace hb {

class World;
class GameObject;
class Canvas;
class InputField;

struct UiElement {
  GameObject* object;
  ScreenRect rect;
  float alpha;  // panel fades multiplied down the tree
  int depth;    // draw order: later is on top
};

class UiSystem : public WorldSystem {
 public:
  explicit UiSystem(World& world) : world_(world) {}

  Vec2 screenSize{1280, 720};
  /// Canvas units to pixels for a canvas on the current screen.
  float ScaleOf(const Canvas& c) const;
  /// Screen rectangle of a widget (its RectTransform inside its parents', up to its canvas).
  ScreenRect RectOf(const GameObject& obj) const;
  /// Every visible widget under a canvas, in draw order (canvases by sorting order, then depth-first).
  std::vector<UiElement> Layout() const;
  /// The top-most visible widget that takes pointer events at `p`, or null.
  GameObject* HitTest(Vec2 p) const;

  /// A full press and release on a widget, as a tap or click delivers it.
  static void Click(GameObject& target);
  InputField* focused() const { return focused_.get(); }
  void SetFocus(InputField* f);

  void BeginFrame() override;
  /// Canvases announce themselves when they wake, so finding them costs nothing per frame.
  void RegisterCanvas(Canvas* c);

 private:
  void Deliver(GameObject* obj, void (*hook)(Component&));
  World& world_;
  Ref<GameObject> hovered_;
  Ref<GameObject> pressed_;
  Ref<InputField> focused_;
  mutable std::vector<Ref<Canvas>> canvases_;
};

}  // namespace hb
