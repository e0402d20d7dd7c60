#pragma once
// A translator whose target is a text widget (plain or rich).
#include "engine/ui/Widgets.h"
#include "game/text/Translator.h"

namespace hb {

class WidgetTranslator : public Translator {
 public:
  Ref<Text> _txt;

 protected:
  void FindTarget() override {
    if (!_txt) _txt = GetComponent<Text>();
  }
  bool Apply(const std::string& text) override {
    if (!_txt) return false;
    _txt->text = text;
    return true;
  }
  std::string TargetText() const override { return _txt ? _txt->text : std::string(); }
  bool Shows(const std::string& text) const override { return _txt && _txt->text == text; }
};

}  // namespace hb
