// Every text of every screen fits its box in every language, at the smallest and a large window:
// the menu with each of its windows, a lobby row, the garage with a player's own screen, and
// every later scene. Long translations wrap and, where that is not enough, shrink.
#include <gtest/gtest.h>

#include <cstdio>

#include "client/ui/UiRenderer.h"
#include "client_fixture.h"
#include "content/menu/MenuLayout.h"
#include "engine/ui/UiSystem.h"
#include "game/garage_fixture.h"
#include "game/lobby/SettingsPanel.h"
#include "game/text/Language.h"
#include "game/text/TranslationCheck.h"
#include "game/text/WidgetTranslator.h"

namespace hb::client {
namespace {

struct TextFitTest : testing::ClientTest {
  std::vector<std::string> faults;
  int checked = 0, shrunk = 0;

  // Lays out every text of the world, hidden windows included, as the renderer would, and what
  // the Settings panel's bind buttons show while they wait for a key.
  void CheckAll(World& w, const std::string& where) {
    for (Vec2 size : {Vec2{800, 500}, Vec2{1920, 1080}}) {
      w.ui().screenSize = size;
      for (Text* t : w.FindObjectsOfType<Text>(true)) {
        const GameObject& g = t->gameObject();
        // A hidden text translates when it is first shown: lay out what it will show then.
        auto* translator = g.GetComponent<WidgetTranslator>();
        Check(w, where, *t, translator && translator->_txt == t ? translator->CurrentVariant() : t->text);
      }
      for (SettingsPanel* panel : w.FindObjectsOfType<SettingsPanel>(true))
        for (const SettingsPanel::BindRow& row : panel->bindRows)
          if (row.label) Check(w, where, *row.label, panel->waitingLabel.OrEnglish(CurrentLanguage(w)));
    }
  }

  void Check(World& w, const std::string& where, const Text& t, const std::string& shown) {
    if (shown.empty()) return;
    const GameObject& g = t.gameObject();
    ScreenRect box = w.ui().RectOf(g);
    TextStyle style{t.fontSize, t.bold, false, t.color};
    TextOptions options{.alignment = t.alignment, .richText = t.richText, .scale = WidgetScale(w, g)};
    FittedText fitted = client->text().Fit(shown, style, box, options);
    ++checked;
    shrunk += fitted.shrink < 1;
    if (fitted.fits && fitted.layout.missing == 0) return;
    char line[160];
    std::snprintf(line, sizeof line, " at %.0fx%.0f: %.0fx%.0f in a %.0fx%.0f box, %d missing glyphs",
                  w.ui().screenSize.x, w.ui().screenSize.y, fitted.layout.width, fitted.layout.height, box.w, box.h,
                  fitted.layout.missing);
    faults.push_back(where + " " + ObjectPath(g) + " \"" + shown + "\"" + line);
  }
};

TEST_F(TextFitTest, EveryTextFitsItsBoxInEveryLanguageAtBothWindowSizes) {
  for (std::string_view language : kLanguageNames) {
    hb::testing::GaragePeers peers;
    World& w = peers.Add({"Ann"});
    std::string op(language);
    op[0] = static_cast<char>(op[0] - 'a' + 'A');
    ASSERT_TRUE(w.CallOperation("MenuNetworkManager." + op));  // as the player picks it in the menu
    const std::string lang(language);
    CheckAll(w, lang + " menu");
    {
      World::Scope scope(w);
      w.Instantiate(content::kLobbyRowTemplate, {}, Quat::Identity());
    }
    CheckAll(w, lang + " lobby");
    peers.IntoGarage();
    ASSERT_EQ(w.scenes().activeName(), "Garage");
    CheckAll(w, lang + " garage");
    for (int index = 2; index < w.scenes().sceneCount(); ++index) {
      const std::string name = w.scenes().Find(index)->name;
      hb::testing::GaragePeers::Net(w).LoadLevel(name);
      peers.Run(2.0f);
      CheckAll(w, lang + " " + name);
    }
  }
  std::string all;
  for (const std::string& f : faults) all += "\n  " + f;
  EXPECT_EQ(all, "");
  std::printf("[ texts ] %d laid out, %d shrunk to fit\n", checked, shrunk);
}

TEST_F(TextFitTest, ALongTextWrapsThenShrinksAndAHopelessOneSaysItDoesNotFit) {
  TextStyle style{29, false, false, Color::White()};
  TextOptions options{};
  const std::string label = "Nach Einbruch der Dunkelheit verlässt niemand die Schule";
  FittedText roomy = client->text().Fit(label, style, {0, 0, 2000, 60}, options);
  EXPECT_TRUE(roomy.fits);
  EXPECT_EQ(roomy.shrink, 1);
  FittedText tight = client->text().Fit(label, style, {0, 0, 420, 70}, options);
  EXPECT_TRUE(tight.fits);
  EXPECT_LT(tight.shrink, 1);
  EXPECT_LE(tight.layout.width, 421);
  EXPECT_LE(tight.layout.height, 71);
  FittedText hopeless = client->text().Fit(label, style, {0, 0, 60, 20}, options);
  EXPECT_FALSE(hopeless.fits);
  EXPECT_NEAR(hopeless.shrink, TextRenderer::kMinShrink, 1e-3);
}

}  // namespace
}  // namespace hb::client
