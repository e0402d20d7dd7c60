#pragma once
// Keeps a plain text widget in the current language.
#include "game/text/WidgetTranslator.h"

namespace hb {

class TxtTranslator : public WidgetTranslator {
  HB_COMPONENT(TxtTranslator)
};

}  // namespace hb
