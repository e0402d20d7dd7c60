#pragma once
// Shows its object's Text in the level as lit dots of the dot font (a code scrawled on a wall, the
// digits on a screen): one thin box per run of dots in a row, rebuilt when the text changes. The
// text faces along the object's forward and reads left to right for someone standing in front.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace hb {

class Text;

class WrittenText : public Behaviour {
  HB_COMPONENT(WrittenText)
 public:
  /// Size of one dot, world units.
  float dotSize = 0.04f;
  Color color{0.6f, 0.05f, 0.04f, 1};
  Color emission{0.25f, 0.02f, 0.02f, 1};

  /// Number of boxes the current text is drawn with.
  int shownBoxes() const { return boxes_; }

  void Start() override;
  void LateUpdate() override;

 private:
  void Rebuild(const std::string& text);
  Ref<Text> text_;
  Ref<GameObject> dots_;
  std::string shown_;
  int boxes_ = 0;
};

}  // namespace hb
