#pragma once
// Keeps a rich text widget in the current language.
#include "game/text/WidgetTranslator.h"

namespace hb {

class TextMeshTranslator : public WidgetTranslator {
  HB_COMPONENT(TextMeshTranslator)
};

}  // namespace hb
