#pragma once
// A readable note: remembers that it was read (the level then stops highlighting it).
#include "engine/core/Component.h"
#include "engine/render/Render.h"

namespace hb {

class Paper : public Component {
  HB_COMPONENT(Paper)
 public:
  bool readed = false;
  Ref<Outline> highlight;
};

}  // namespace hb
