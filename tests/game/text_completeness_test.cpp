// Every fixed text and object name of every scene carries all ten languages, and the translation
// pass gives the scenes' English texts their translators.
#include <gtest/gtest.h>

#include <set>

#include "content/menu/MenuLayout.h"
#include "content/menu/MenuTexts.h"
#include "content/text/FixedTexts.h"
#include "content/text/SceneTexts.h"
#include "game/interaction/ItemInfo.h"
#include "game/text/TranslateTime.h"
#include "game/text/TranslationCheck.h"
#include "game/text/TxtTranslator.h"
#include "garage_fixture.h"

namespace hb {
namespace {

// An empty list gives an empty string, so comparing with "" passes when nothing is missing, and a
// failure prints each missing entry on its own line.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "\n  " + l;
  return out;
}

TEST(TextCompleteness, EveryRowOfTheTablesHasTenVariantsAndOneEnglishKey) {
  std::set<std::string> english;
  for (const LocalizedText& row : content::FixedTexts()) {
    for (int l = 0; l < kLanguageCount; ++l)
      EXPECT_FALSE(row.At(l).empty()) << "\"" << row.english << "\" lacks " << kLanguageNames[static_cast<size_t>(l)];
    // insert reports false in `second` when the key is already there. The English text must be
    // unique, as two rows with the same one would leave it open which translation applies.
    EXPECT_TRUE(english.insert(row.english).second) << "two rows for \"" << row.english << "\"";
  }
  // Count closes the enumeration and serves as the bound, so a menu text added before it is
  // checked without a change here.
  for (int i = 0; i < static_cast<int>(content::MenuText::Count); ++i)
    for (int l = 0; l < kLanguageCount; ++l)
      EXPECT_FALSE(content::MenuTextOf(static_cast<content::MenuText>(i)).At(l).empty())
          << "menu text " << i << " (\"" << content::MenuTextOf(static_cast<content::MenuText>(i)).english
          << "\") lacks " << kLanguageNames[static_cast<size_t>(l)];
}

// Walks the menu, a lobby row, the garage with a player, and every other scene; each must leave
// no text or name without its ten variants.
TEST(TextCompleteness, EveryTextAndNameOfEverySceneFollowsTheLanguage) {
  testing::GaragePeers peers;
  World& w = peers.Add({"Ann"});
  EXPECT_EQ(Joined(MissingTranslations(w)), "") << "in the menu";
  {
    World::Scope scope(w);
    // A lobby row is made from a template and so isn't covered by the check of the menu just done.
    // One is created by hand to have its texts looked at too.
    w.Instantiate(content::kLobbyRowTemplate, {}, Quat::Identity());
  }
  EXPECT_EQ(Joined(MissingTranslations(w)), "") << "in a lobby row";
  peers.IntoGarage();
  ASSERT_EQ(w.scenes().activeName(), "Garage");
  EXPECT_EQ(Joined(MissingTranslations(w)), "") << "in the garage";
  // The remaining scenes are taken from the scene list by index, so one registered later is
  // checked without being named here.
  for (int index = 2; index < w.scenes().sceneCount(); ++index) {
    const std::string name = w.scenes().Find(index)->name;
    testing::GaragePeers::Net(w).LoadLevel(name);
    peers.Run(2.0f);
    // Loading needs the run before it to take effect. An ASSERT stops here if it didn't, since the
    // check would otherwise examine the previous scene under the new name.
    ASSERT_EQ(w.scenes().activeName(), name);
    EXPECT_EQ(Joined(MissingTranslations(w)), "") << "in " << name;
  }
}

struct CheckFixture : ::testing::Test {
  World w{{.echoLog = false}};
  Text* MakeText(const char* name, const std::string& text) {
    auto* t = w.CreateObject(name)->AddComponent<Text>();
    t->text = text;
    return t;
  }
};

TEST_F(CheckFixture, TheCheckNamesTextsWithoutTranslatorsAndMissingVariants) {
  // Digits, punctuation, symbols and a %0 placeholder contain nothing to translate, so no
  // complaint is expected for this text. The single kanji below does count as a word, although it
  // has no Latin letter.
  MakeText("symbols", "\u2605 12:30 %0 ▲");
  MakeText("bare", "Open the door");
  MakeText("kanji", "扉");
  Text* partial = MakeText("partial", "Door");
  auto* tr = partial->gameObject().AddComponent<TxtTranslator>();
  // The variants are matched by position. The empty sixth and tenth entries are the ones reported
  // as chinese and russian, so the order here must stay that of the language list. The cast
  // assigns just the text part of the translator.
  static_cast<LocalizedText&>(*tr) = {"Door", "Kapı", "Porte", "Tür", "Puerta", "", "ドア", "Drzwi", "Porta", ""};
  tr->_txt = partial;
  auto* name = w.CreateObject("crate")->AddComponent<ItemInfo>();
  name->showedItemInfo = "Crate";
  auto* player = w.CreateObject("player")->AddComponent<ItemInfo>();
  player->itemTag = "player";
  player->showedItemInfo = "Ann";  // a nickname, never translated

  // The whole list is compared, so order and wording count as well: texts come before item names.
  // The symbols and the player's nickname must not appear at all.
  const std::vector<std::string> expected = {
      "bare \"Open the door\": no translation",
      "kanji \"扉\": no translation",
      "partial \"Door\": lacks chinese, russian",
      "crate \"Crate\": no translation",
  };
  EXPECT_EQ(MissingTranslations(w), expected);
}

TEST(TextCompleteness, GarageTextsAndNamesTakeTheStoredLanguageAndNamesFollowAChange) {
  testing::GaragePeers peers;
  World& w = peers.Add({"Ann"});
  // The language is stored before the garage is entered, so its texts and names are already
  // Japanese when they are first looked at.
  w.settings().SetString("language", "japanese");
  peers.IntoGarage();
  auto shown = [&](const std::string& object) {
    for (Text* t : w.FindObjectsOfType<Text>(true))
      if (t->gameObject().name() == object) {
        t->gameObject().SetActive(true);  // a hidden text translates when it is first shown
        return t->text;
      }
    // A missing object gives this text instead of an empty one, so the failure message tells a
    // wrong name from a missing translation.
    return std::string("no such text");
  };
  EXPECT_EQ(shown("computerExitInfo"), "Q  -  立ち上がる");
  EXPECT_EQ(shown("hardcoreLabel"), "ハードコア");
  ItemInfo* radio = w.Find("Radio")->GetComponent<ItemInfo>();
  EXPECT_EQ(radio->showedItemInfo, "ラジオ");
  w.settings().SetString("language", "portuguese");
  peers.Run(0.05f);
  EXPECT_EQ(radio->showedItemInfo, "Rádio") << "a name follows from the next frame";
  // The first call of `shown` left this label active, so activating it again doesn't translate it
  // anew and it keeps the Japanese text.
  EXPECT_EQ(shown("hardcoreLabel"), "ハードコア") << "a text follows at its next creation";
}

TEST_F(CheckFixture, ThePassTranslatesKnownTextsLogsUnknownOnesAndLeavesTranslatedOnesAlone) {
  w.settings().SetString("language", "russian");
  Text* known = nullptr;
  Text* unknown = nullptr;
  {
    // The objects are built and given their translators inside the batch; the results are read
    // after it has closed.
    World::BuildBatch batch(w);
    GameObject* root = w.CreateObject("root");
    known = w.CreateObject("known", &root->transform())->AddComponent<Text>();
    known->text = "HARDCORE";
    unknown = w.CreateObject("unknown", &root->transform())->AddComponent<Text>();
    unknown->text = "Something new";
    content::TranslateFixedTexts(w, root);
    content::TranslateFixedTexts(w, root);  // a second pass adds nothing
  }
  EXPECT_EQ(known->text, "ХАРДКОР");
  EXPECT_EQ(known->gameObject().GetComponents<TxtTranslator>().size(), 1u);
  EXPECT_EQ(unknown->text, "Something new");
  int logged = 0;
  for (const auto& l : w.log().lines()) logged += l.find("No translation for \"Something new\" on root/unknown") != std::string::npos;
  // The unknown text is logged once by each pass, hence 2, while the known one still has a single
  // translator after both. The log line names the object by its path, root/unknown.
  EXPECT_EQ(logged, 2);
}

TEST_F(CheckFixture, InAMenuTheTranslatedTextsJoinItsListAndFollowALanguageChangeAtOnce) {
  w.settings().SetString("language", "english");
  // The list object must exist before the translation pass, so that the translators made by the
  // pass can join it.
  auto* list = w.CreateObject("MenuNetworkManager")->AddComponent<TranslateTime>();
  Text* text = nullptr;
  {
    World::BuildBatch batch(w);
    text = MakeText("settingsTitle", "SETTINGS");
    content::TranslateFixedTexts(w);
  }
  ASSERT_EQ(list->_translator.size(), 1u);
  w.settings().SetString("language", "polish");
  // The stored language alone doesn't change the shown text in this test; this call does, and
  // without a tick in between.
  list->Translate();
  EXPECT_EQ(text->text, "USTAWIENIA");
}

}  // namespace
}  // namespace hb
