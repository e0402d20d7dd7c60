#pragma once
// Keeps the shown name of a pointed-at object in the current language; with `realtime` it follows
// a language change from the next frame.
#include "game/interaction/ItemInfo.h"
#include "game/text/Translator.h"

namespace hb {

class ItemInfoTranslator : public Translator {
  HB_COMPONENT(ItemInfoTranslator)
 public:
  Ref<ItemInfo> _txt;

  void Update() override {
    if (realtime) Follow();
  }

 protected:
  void FindTarget() override {
    if (!_txt) _txt = GetComponent<ItemInfo>();
  }
  bool Apply(const std::string& text) override {
    if (!_txt) return false;
    _txt->showedItemInfo = text;
    return true;
  }
  std::string TargetText() const override { return _txt ? _txt->showedItemInfo : std::string(); }
  bool Shows(const std::string& text) const override { return _txt && _txt->showedItemInfo == text; }
};

}  // namespace hb
