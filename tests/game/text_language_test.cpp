// Language names, the message table and its one lookup.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/World.h"
#include "game/text/Language.h"
#include "game/text/MessageTable.h"

namespace hb {
namespace {

// Pins the way from a stored language name to a shown text. An exact name gives a variant index, a
// LocalizedText holds one string for each index, and a table row found by number or by its English
// text supplies that LocalizedText. The earlier tests work on plain values and the static table;
// the last two build a World, because the lookup reads its "language" setting and writes to its
// log.
TEST(TextLanguage, NamesMatchExactlyAndTheDropdownHasItsOwnOrder) {
  struct Case { const char* name; std::optional<int> choice, item; };
  // choice is the position in variant order, item the position in the dropdown: turkish is variant
  // 1 but the last item, 9. Each column uses 0 to 9 once. The last four names show that case and
  // trailing spaces are not forgiven.
  const Case cases[] = {
      {"english", 0, 0}, {"turkish", 1, 9}, {"french", 2, 3}, {"german", 3, 1}, {"spanish", 4, 2},
      {"chinese", 5, 4}, {"japanese", 6, 5}, {"polish", 7, 6}, {"portuguese", 8, 7}, {"russian", 9, 8},
      {"English", std::nullopt, std::nullopt}, {"", std::nullopt, std::nullopt},
      {"english ", std::nullopt, std::nullopt}, {"klingon", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageIndex(c.name), c.choice) << c.name;
    EXPECT_EQ(DropdownIndex(c.name), c.item) << c.name;
  }
}

TEST(TextLanguage, VariantChoiceHidesOrFallsBackToEnglishOnAnUnknownName) {
  // The variants stand in choice order, so the third, french, is the empty one.
  LocalizedText t{"Door", "Kapı", "", "Tür", "Puerta", "门", "ドア", "Drzwi", "Porta", "Дверь"};
  EXPECT_EQ(*t.Find("russian"), "Дверь");
  EXPECT_EQ(*t.Find("french"), "") << "an empty variant stays empty";
  // A null pointer means an unknown name, while a known language with no text gives a pointer to
  // an empty string.
  EXPECT_EQ(t.Find("Russian"), nullptr);
  EXPECT_EQ(t.OrEnglish("Russian"), "Door");
  EXPECT_EQ(t.OrEnglish("french"), "") << "no fallback for a missing translation";
}

TEST(TextMessages, TableHasFullRowsInOrder) {
  const auto& table = MessageTable();
  // Fatal, because the fixed indices below, up to 33, would read past the end of a shorter table.
  ASSERT_EQ(table.size(), 43u);
  std::set<std::string> english;
  for (size_t i = 0; i < table.size(); ++i) {
    const Message& m = table[i];
    // Row numbers start at 1, so table[15] below is row 16.
    EXPECT_EQ(m.number, static_cast<int>(i) + 1);
    // Checked both ways: a label names no object kind, and a row of another kind names at least
    // one.
    EXPECT_EQ(m.objectKinds.empty(), m.kind == MessageKind::Label) << m.number;
    for (int l = 0; l < kLanguageCount; ++l) EXPECT_FALSE(m.text.At(l).empty()) << m.number << " " << l;
    english.insert(m.text.english);
  }
  // The set drops duplicates, so a repeated English text would leave fewer than 43.
  EXPECT_EQ(english.size(), 43u) << "every row is found by its English text";
  EXPECT_EQ(table[15].text.english, "Press to take the key");
  EXPECT_EQ(table[15].text.turkish, "Anahtarı almak için basın");
  EXPECT_EQ(table[14].text.japanese, "キーを押す");
  EXPECT_EQ(table[33].text.russian, "Попробуй открыть дверь");
  EXPECT_EQ(table[1].kind, MessageKind::Warning);
  EXPECT_EQ(table[0].kind, MessageKind::Prompt);
}

TEST(TextMessages, OneTextServesSeveralObjectKinds) {
  auto kinds = [](int row) { return FindMessage(row)->objectKinds; };
  EXPECT_EQ(kinds(1), (std::vector<std::string>{"laptop", "computer"}));
  EXPECT_EQ(kinds(15), (std::vector<std::string>{"keypad", "safenumber"}));
  EXPECT_EQ(kinds(16), (std::vector<std::string>{"redkey", "bluekey", "yellowkey"}));
  EXPECT_EQ(kinds(17), (std::vector<std::string>{"redlock", "bluelock", "yellowlock"}));
  EXPECT_EQ(kinds(30).size(), 8u);
  EXPECT_EQ(kinds(32).size(), 7u);
}

// Unlike OrEnglish, this lookup gives no text for an unknown, empty or absent language.
TEST(TextMessages, LookupFollowsTheStoredLanguageAndShowsNothingForAnUnknownOne) {
  World w{{.echoLog = false}};
  struct Case { std::optional<std::string> stored; std::optional<std::string> shown; };
  const Case cases[] = {
      {"english", "The door is locked"},
      {"german", "Die Tür ist verschlossen"},
      {"chinese", "门是锁着的"},
      {"turkish", "Kapı kilitli"},
      {"English", std::nullopt},
      {"", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    if (c.stored) w.settings().SetString("language", *c.stored);
    else w.settings().DeleteKey("language");
    EXPECT_EQ(LocalizedMessage(w, 12), c.shown) << c.stored.value_or("(absent)");
    EXPECT_EQ(LocalizedMessage(w, "The door is locked"), c.shown) << "the same lookup by English text";
  }
  w.settings().SetString("language", "polish");
  EXPECT_EQ(LocalizedMessage(w, "Press to take the key"), "Naciśnij, aby wziąć klucz");
  w.settings().SetString("language", "portuguese");
  EXPECT_EQ(LocalizedMessage(w, 16), "Pressione para pegar a chave") << "the setting is read at each choice";
}

TEST(TextMessages, AnUnknownRowIsNoTextAndIsLogged) {
  World w{{.echoLog = false}};
  w.settings().SetString("language", "english");
  EXPECT_EQ(LocalizedMessage(w, 0), std::nullopt);
  // With 43 rows this asks for 44, the first number past the end, as 0 is the last before the
  // start.
  EXPECT_EQ(LocalizedMessage(w, static_cast<int>(MessageTable().size()) + 1), std::nullopt);
  EXPECT_EQ(LocalizedMessage(w, "Press to dance"), std::nullopt);
  EXPECT_TRUE(w.log().Contains("NO LOCALIZED MESSAGE: Press to dance"));
}

}  // namespace
}  // namespace hb
