#pragma once
// The menu's list of texts that follow a language change at once.
#include <vector>

#include "engine/core/Component.h"
#include "game/text/TextMeshTranslator.h"
#include "game/text/TxtTranslator.h"

namespace hb {

class TranslateTime : public Component {
  HB_COMPONENT(TranslateTime)
 public:
  std::vector<Ref<TextMeshTranslator>> _translatorOne;
  std::vector<Ref<TxtTranslator>> _translator;

  static void Declare(ComponentCalls& calls) { calls.Operation("Translate", &TranslateTime::Translate); }
  /// Rich texts first, then plain texts; entries whose object is gone are skipped.
  void Translate() {
    Forget();
    for (auto& t : _translatorOne)
      if (t) t->Translate();
    for (auto& t : _translator)
      if (t) t->Translate();
  }
  /// Drops the entries whose object is gone (texts of lobby rows come and go).
  void Forget() {
    std::erase_if(_translatorOne, [](const Ref<TextMeshTranslator>& t) { return !t; });
    std::erase_if(_translator, [](const Ref<TxtTranslator>& t) { return !t; });
  }
};

}  // namespace hb
