// The character preview of the menu: browsing, the boy/girl switch, the shown number, and the
// stored and published choice.
#include "lobby_harness.h"

#include "game/lobby/CharacterPlatform.h"
#include "net/protocol/Properties.h"

namespace hb::lobby_test {
namespace {

// Runs the menu's character preview inside whole menu peers, each with its own world, settings
// store and network client. Tests browse either through the platform's methods or by clicking the
// menu's buttons. They then compare three views of one choice: the figure shown, the stored keys
// and the published player property. Numbers run through both groups, boys from 1 to 62 and girls
// from 63 to 124, while the counter text starts again at 1 for each group.
struct PlatformTest : LobbyTest {
  static CharacterPlatform* Platform(MenuPeer& p) { return p.world->FindObjectOfType<CharacterPlatform>(true); }
  /// The numbers of the figures shown on the platform right now.
  static std::vector<int> ShownNumbers(MenuPeer& p) {
    std::vector<int> out;
    // The platform holds 124 models, but this search passes no flag for inactive objects, so it
    // returns the figure on show and not the hidden ones.
    for (auto* n : p.world->FindObjectsOfType<SelectedCharacterNumber>()) out.push_back(n->characterNumber);
    return out;
  }
  static std::string Counter(MenuPeer& p) { return p.TextOf("characterNumberTxt"); }
  // Stores a choice as an earlier run would have left it. A number of 0 leaves that group's key
  // unset, and the isselected keys hold 50 for the chosen group and 0 for the other.
  static void Choose(Settings& s, int boys, int girls, int isBoy, int isGirl) {
    s.SetString("playernickname", "Pia");
    if (boys) s.SetInt("boysselectednumber", boys);
    if (girls) s.SetInt("girlsselectednumber", girls);
    s.SetInt("isselectedboy", isBoy);
    s.SetInt("isselectedgirl", isGirl);
  }
};

TEST_F(PlatformTest, NothingStoredShowsBoyOneAndOpensTheCustomizePanelAfterConnecting) {
  MenuPeer& p = AddPeer("new", [](Settings& s) { s.SetString("playernickname", "New"); });
  EXPECT_EQ(ShownNumbers(p), (std::vector<int>{1}));
  EXPECT_EQ(Counter(p), "1/62");
  EXPECT_FALSE(p.Get<Toggle>("boygirlswitcher")->isOn());
  ASSERT_TRUE(RunUntil([&] { return p.net->IsConnected(); }));
  Run(0.4f);
  EXPECT_TRUE(p.Shown("customizePanel"));
  // Showing a figure is not choosing it: nothing is published before a selection.
  EXPECT_EQ(net::FindProperty(p.net->localProperties(), "playerselectionmodel"), nullptr);
}

TEST_F(PlatformTest, NextAndPreviousWrapAroundWithinEachGroup) {
  MenuPeer& p = AddPeer("browse");
  CharacterPlatform* platform = Platform(p);
  platform->Previous();
  Run(0.1f);
  EXPECT_EQ(ShownNumbers(p), (std::vector<int>{62}));
  EXPECT_EQ(Counter(p), "62/62");
  platform->Next();
  EXPECT_EQ(ShownNumbers(p), (std::vector<int>{1})) << "next on boy 62 shows boy 1";

  p.Get<Toggle>("boygirlswitcher")->SetIsOn(true);  // the switch to girls
  Run(0.1f);
  EXPECT_EQ(ShownNumbers(p), (std::vector<int>{63}));
  // Figure 63 is the first girl, so the counter reads 63 - 62 = 1.
  EXPECT_EQ(Counter(p), "1/62");
  platform->Previous();
  Run(0.1f);
  EXPECT_EQ(ShownNumbers(p), (std::vector<int>{124})) << "previous on girl 1 shows girl 62";
  EXPECT_EQ(Counter(p), "62/62");
  // From 124 the first step wraps to 63 and the second reaches 64, which the counter shows as 2.
  platform->Next();
  platform->Next();
  Run(0.1f);
  EXPECT_EQ(ShownNumbers(p), (std::vector<int>{64}));
  EXPECT_EQ(Counter(p), "2/62");
  EXPECT_EQ(platform->boysNumber, 1) << "each group keeps its own place";
}

TEST_F(PlatformTest, SelectingGirlFiveStoresAndPublishes67AndTheNextStartShowsHerAgain) {
  MenuPeer& p = AddPeer("pick", [](Settings& s) { s.SetString("playernickname", "Pia"); });
  ASSERT_TRUE(RunUntil([&] { return p.net->IsConnected(); }));
  Run(0.4f);
  Click(p, "boygirlswitcher");
  // The switch shows girl 1, number 63, and four steps on lead to 67.
  for (int i = 0; i < 4; ++i) Click(p, "nextButton");
  Click(p, "selectButton");
  Settings& s = p.world->settings();
  EXPECT_EQ(s.GetInt("girlsselectednumber"), 67);
  EXPECT_EQ(s.GetInt("isselectedgirl"), 50);
  EXPECT_EQ(s.GetInt("isselectedboy"), 0);
  EXPECT_FALSE(s.HasKey("boysselectednumber"));
  const Value* model = net::FindProperty(p.net->localProperties(), "playerselectionmodel");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(std::get<int32_t>(*model), 67);

  // A second run of the game with the same store.
  auto stored = s.entries();
  // The first peer ends here, and p and s must not be used after it; the entries were copied
  // beforehand for that reason.
  peers.clear();
  MenuPeer& again = AddPeer("again", [&](Settings& next) {
    for (auto& [key, value] : stored) std::visit([&](auto& v) {
      using T = std::decay_t<decltype(v)>;
      // Each value goes back through the setter of its own type, because a key read as another
      // type yields the fallback.
      if constexpr (std::is_same_v<T, int>) next.SetInt(key, v);
      else if constexpr (std::is_same_v<T, float>) next.SetFloat(key, v);
      else next.SetString(key, v);
    }, value);
  });
  Run(0.1f);
  EXPECT_EQ(ShownNumbers(again), (std::vector<int>{67}));
  EXPECT_EQ(Counter(again), "5/62");
  EXPECT_TRUE(again.Get<Toggle>("boygirlswitcher")->isOn());
  ASSERT_TRUE(RunUntil([&] { return again.net->IsConnected(); }));
  Run(0.1f);
  // A stored choice keeps the panel shut, and the number is published again without a new
  // selection.
  EXPECT_FALSE(again.Shown("customizePanel"));
  EXPECT_EQ(std::get<int32_t>(*net::FindProperty(again.net->localProperties(), "playerselectionmodel")), 67);
}

TEST_F(PlatformTest, ChoosingABoyAfterAGirlKeepsTheGirlForTheGirlPreview) {
  MenuPeer& p = AddPeer("both", [](Settings& s) { Choose(s, 0, 70, 0, 50); });
  Run(0.1f);
  EXPECT_EQ(ShownNumbers(p), (std::vector<int>{70}));
  CharacterPlatform* platform = Platform(p);
  platform->SwitchChangedBoy();
  // No boy was stored, so browsing starts at 1 and two steps give 3.
  platform->Next();
  platform->Next();
  platform->Select();
  Settings& s = p.world->settings();
  EXPECT_EQ(s.GetInt("boysselectednumber"), 3);
  EXPECT_EQ(s.GetInt("isselectedboy"), 50);
  EXPECT_EQ(s.GetInt("isselectedgirl"), 0);
  EXPECT_EQ(s.GetInt("girlsselectednumber"), 70) << "kept";
  platform->SwitchChangedGirl();
  EXPECT_EQ(ShownNumbers(p), (std::vector<int>{70}));
}

TEST_F(PlatformTest, TheSelectionReachesTheOtherPlayersOfTheRoom) {
  MenuPeer& host = Connected("Host");
  MenuPeer& guest = Connected("Guest");
  Lobby(host, {&guest});
  Platform(guest)->SwitchChangedGirl();
  Platform(guest)->Select();
  ASSERT_TRUE(RunUntil([&] {
    // The host's copy of the guest is read, so the value has crossed the network. It is null until
    // it arrives, and the check for that must come before std::get.
    const Value* v = net::FindProperty(host.net->FindPlayer(guest.net->localActor())->properties, "playerselectionmodel");
    return v && std::get<int32_t>(*v) == 63;
  }));
}

TEST_F(PlatformTest, StoredNumbersOutsideTheRangeWrapInsteadOfShowingNothing) {
  // 99 is more than the 62 boys. The test asks for exactly one visible figure and leaves open
  // which one.
  MenuPeer& p = AddPeer("odd", [](Settings& s) { Choose(s, 99, 0, 50, 0); });
  Run(0.1f);
  EXPECT_EQ(ShownNumbers(p).size(), 1u);
}

TEST_F(PlatformTest, NumberingTheModelsCountsFromOne) {
  MenuPeer& p = AddPeer("number");
  CharacterPlatform* platform = Platform(p);
  // Zeroed first, so numbers left from building the menu cannot make the check pass.
  for (auto& n : platform->allCharacters) n->characterNumber = 0;
  platform->setcharacters();
  for (size_t i = 0; i < platform->allCharacters.size(); ++i)
    EXPECT_EQ(platform->allCharacters[i]->characterNumber, static_cast<int>(i) + 1);
  EXPECT_EQ(platform->allCharacters.size(), 124u);
}

}  // namespace
}  // namespace hb::lobby_test
