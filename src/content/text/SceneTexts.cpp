/*
 * Matches the English text of widgets and item names against the fixed-text table and attaches a
 * translator holding the matching row. The two wrappers run a builder first and the pass second,
 * since the pass can find only what is already built. A null root widens the search to the whole
 * world; otherwise it stays within that tree. Objects that already have a translator are skipped,
 * so repeating the pass adds no second one.
 */
#include "content/text/SceneTexts.h"

#include <algorithm>

#include "content/text/FixedTexts.h"
#include "engine/ui/Widgets.h"
#include "game/interaction/ItemInfo.h"
#include "game/text/ItemInfoTranslator.h"
#include "game/text/TextMeshTranslator.h"
#include "game/text/TranslateTime.h"
#include "game/text/TranslationCheck.h"
#include "game/text/TxtTranslator.h"

namespace hb::content {

namespace {

template <typename T>
std::vector<T*> Within(World& w, GameObject* root) {
  return root ? root->GetComponentsInChildren<T>(true) : w.FindObjectsOfType<T>(true);
}

const LocalizedText* RowFor(World& w, const GameObject& g, const std::string& english) {
  if (english.empty()) return nullptr;
  const LocalizedText* row = FindFixedText(english);
  // A missing row is not an error: the text stays as built, and the log names the object that
  // shows it.
  if (!row && HasLetters(english)) w.log().Warn("No translation for \"" + english + "\" on " + ObjectPath(g));
  return row;
}

// A template's texts are translated by translators within it: a spawn looks at its own tree only,
// not at the whole scene.
void TranslateTexts(World& w, GameObject* root, TranslateTime* list) {
  // Texts already claimed by a translator, which may sit on a different object, so checking the
  // text's own object would not be enough.
  std::vector<const Text*> translated;
  for (WidgetTranslator* t : Within<WidgetTranslator>(w, root)) translated.push_back(t->_txt.get());
  for (Text* text : Within<Text>(w, root)) {
    if (std::find(translated.begin(), translated.end(), text) != translated.end()) continue;
    const LocalizedText* row = RowFor(w, text->gameObject(), text->text);
    if (!row) continue;
    GameObject& g = text->gameObject();
    if (text->richText) {
      auto* t = g.AddComponent<TextMeshTranslator>();
      // Assigning through the base reference copies the row's language variants and leaves the
      // translator's other fields alone.
      static_cast<LocalizedText&>(*t) = *row;
      t->_txt = text;
      if (list) list->_translatorOne.emplace_back(t);
    } else {
      auto* t = g.AddComponent<TxtTranslator>();
      static_cast<LocalizedText&>(*t) = *row;
      t->_txt = text;
      if (list) list->_translator.emplace_back(t);
    }
  }
}

void TranslateNames(World& w, GameObject* root) {
  for (ItemInfo* info : Within<ItemInfo>(w, root)) {
    if (info->GetComponent<ItemInfoTranslator>()) continue;
    const LocalizedText* row = RowFor(w, info->gameObject(), info->showedItemInfo);
    if (!row) continue;
    auto* t = info->gameObject().AddComponent<ItemInfoTranslator>();
    static_cast<LocalizedText&>(*t) = *row;
    t->_txt = info;
    t->realtime = true;  // a name on screen follows a language change from the next frame
  }
}

}  // namespace

void TranslateFixedTexts(World& w, GameObject* root) {
  TranslateTexts(w, root, root ? nullptr : w.FindObjectOfType<TranslateTime>(true));
  TranslateNames(w, root);
}

std::function<void(World&)> SceneWithFixedTexts(std::function<void(World&)> build) {
  return [build = std::move(build)](World& w) {
    build(w);
    TranslateFixedTexts(w);
  };
}

World::TemplateBuilder TemplateWithFixedTexts(World::TemplateBuilder build) {
  return [build = std::move(build)](World& w) {
    GameObject* root = build(w);
    // A null root must stop here, because passing it on would translate the whole scene instead of
    // one template.
    if (root) TranslateFixedTexts(w, root);
    return root;
  };
}

}  // namespace hb::content
