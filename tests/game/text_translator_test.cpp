// The translating components and the menu's re-translation list.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "game/interaction/ItemInfo.h"
#include "game/text/ItemInfoTranslator.h"
#include "game/text/TextMeshTranslator.h"
#include "game/text/TranslateTime.h"
#include "game/text/TxtTranslator.h"

namespace hb {
namespace {

// Checks when translating components write the stored language into the text or item name beside
// them. The fixture builds an object inside a batch, fills in its variants, and lets the component
// translate as it wakes. After that a changed setting reaches a text only through Translate(),
// called directly or through the TranslateTime list, and reaches an item name at the next frame if
// its translator is realtime. The setting must therefore be stored before an object is made.
const LocalizedText kPlay{"Play", "Oyna", "Jouer", "Spielen", "Jugar", "开始", "プレイ", "Graj", "Jogar", "Играть"};

struct TranslatorFixture : ::testing::Test {
  World w{{.echoLog = false}};
  template <typename T>
  T* TextWith(const char* name, LocalizedText variants = kPlay) {
    World::BuildBatch batch(w);  // the translator wakes once the object is complete
    auto* g = w.CreateObject(name);
    // A placeholder that is no variant, so a translator that never wrote is noticed, even where
    // the expected text is empty.
    g->AddComponent<Text>()->text = "unset";
    auto* t = g->AddComponent<T>();
    // Assigns only the LocalizedText base and leaves the rest of the component alone. It has to
    // come before the batch ends, since waking reads the variants.
    static_cast<LocalizedText&>(*t) = std::move(variants);
    return t;
  }
  static const std::string& Shown(Component* c) { return c->GetComponent<Text>()->text; }
};

TEST_F(TranslatorFixture, TextsTakeTheStoredLanguageWhenCreated) {
  struct Case { const char* stored; const char* shown; };
  // The last two names match no language, so these texts fall back to English.
  const Case cases[] = {{"japanese", "プレイ"}, {"russian", "Играть"}, {"English", "Play"}, {"", "Play"}};
  for (const Case& c : cases) {
    w.settings().SetString("language", c.stored);
    EXPECT_EQ(Shown(TextWith<TxtTranslator>("label")), c.shown) << c.stored;
    EXPECT_EQ(Shown(TextWith<TextMeshTranslator>("rich")), c.shown) << c.stored;
  }
}

TEST_F(TranslatorFixture, AnEmptyVariantShowsAnEmptyText) {
  w.settings().SetString("language", "french");
  LocalizedText noFrench = kPlay;
  noFrench.french.clear();
  EXPECT_EQ(Shown(TextWith<TxtTranslator>("label", noFrench)), "");
}

TEST_F(TranslatorFixture, ALanguageChangeReachesOnlyTheListedTextsAtOnce) {
  w.settings().SetString("language", "english");
  auto* listedPlain = TextWith<TxtTranslator>("listedPlain");
  auto* listedRich = TextWith<TextMeshTranslator>("listedRich");
  auto* unlisted = TextWith<TxtTranslator>("unlisted");
  auto* gone = TextWith<TxtTranslator>("gone");
  auto* list = w.CreateObject("translateTime")->AddComponent<TranslateTime>();
  // Each list takes one component type. gone is destroyed below while still listed, so Translate
  // has to get past a dead entry and still reach the others.
  list->_translator = {listedPlain, gone};
  list->_translatorOne = {listedRich};
  w.Destroy(&gone->gameObject());
  w.Tick(0.016f);

  w.settings().SetString("language", "german");
  EXPECT_TRUE(w.CallOperation("TranslateTime.Translate"));
  // No Tick comes between the operation and these checks, so the listed texts must change within
  // the call itself.
  EXPECT_EQ(Shown(listedPlain), "Spielen");
  EXPECT_EQ(Shown(listedRich), "Spielen");
  EXPECT_EQ(Shown(unlisted), "Play") << "changes at its next creation or Translate() only";
  w.Tick(0.016f);
  EXPECT_EQ(Shown(unlisted), "Play");
  unlisted->Translate();
  EXPECT_EQ(Shown(unlisted), "Spielen");
}

TEST_F(TranslatorFixture, ItemNamesFollowTheLanguageEveryFrameOnlyWhenRealtime) {
  w.settings().SetString("language", "english");
  auto make = [&](const char* name, bool realtime) {
    // The batch holds back waking until the variants and the realtime flag are set and ItemInfo is
    // in place as the target.
    World::BuildBatch batch(w);
    auto* g = w.CreateObject(name);
    auto* info = g->AddComponent<ItemInfo>();
    info->itemTag = "redkey";
    auto* t = g->AddComponent<ItemInfoTranslator>();
    static_cast<LocalizedText&>(*t) = {"Red key", "Kırmızı anahtar", "Clé rouge", "Roter Schlüssel", "Llave roja",
                                       "红钥匙", "赤い鍵", "Czerwony klucz", "Chave vermelha", "Красный ключ"};
    t->realtime = realtime;
    return info;
  };
  ItemInfo* live = make("liveKey", true);
  ItemInfo* fixed = make("fixedKey", false);
  EXPECT_EQ(live->showedItemInfo, "Red key");
  EXPECT_EQ(fixed->showedItemInfo, "Red key");
  w.settings().SetString("language", "russian");
  EXPECT_EQ(live->showedItemInfo, "Red key") << "not before the next frame";
  w.Tick(0.016f);
  EXPECT_EQ(live->showedItemInfo, "Красный ключ");
  EXPECT_EQ(fixed->showedItemInfo, "Red key");
  live->showedItemInfo = "scribbled";
  w.Tick(0.016f);
  EXPECT_EQ(live->showedItemInfo, "Красный ключ") << "a name written over is put back";
  w.settings().SetString("language", "polish");
  w.Tick(0.016f);
  EXPECT_EQ(live->showedItemInfo, "Czerwony klucz");
  // With no stored language the name goes from Polish back to the English variant, not to an empty
  // one.
  w.settings().DeleteKey("language");
  w.Tick(0.016f);
  EXPECT_EQ(live->showedItemInfo, "Red key");
}

TEST_F(TranslatorFixture, ATranslatorWithoutATargetSaysSoOnce) {
  // Has no ItemInfo, so the translator finds nothing to write to.
  auto* g = w.CreateObject("bare");
  auto* t = g->AddComponent<ItemInfoTranslator>();
  t->realtime = true;
  w.Tick(0.016f);
  // A second realtime frame meets the same missing target, and must not log it again.
  w.Tick(0.016f);
  int lines = 0;
  // Adds 1 for a log line that contains the message and 0 for others.
  for (const auto& l : w.log().lines()) lines += l.find("ItemInfoTranslator on bare has no target") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace hb
