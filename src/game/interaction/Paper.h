#pragma once
// A readable note: remembers that it was read (the level then stops highlighting it), and its
// highlight.
#include "engine/core/Component.h"
#include "engine/render/Render.h"

namespace hb {

class Paper : public Component {
  HB_COMPONENT(Paper)
 public:
  /// Set when the note is read; a read note is never highlighted again.
  bool readed = false;
  Ref<Outline> outlinable;
};

}  // namespace hb
