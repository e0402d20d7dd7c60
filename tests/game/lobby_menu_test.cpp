// The main menu before any room: first start, nickname, connecting, region change, language.
#include "lobby_harness.h"

#include "content/menu/MenuTexts.h"
#include "game/lobby/QuitRequest.h"
#include "game/text/Language.h"
#include "net/protocol/Properties.h"

namespace hb::lobby_test {
namespace {

// No settings are passed, so the peer starts on an empty store. The menu has to write the language
// itself and hold back the connection until a nickname exists. The test then follows the connect
// button through waiting, connected and character choice.
TEST_F(LobbyTest, FirstStartStoresEnglishAsksForANicknameAndConnectsAsThePlaceholder) {
  MenuPeer& p = AddPeer("first");
  Run(0.4f);
  EXPECT_EQ(p.world->settings().GetString("language"), "english");
  EXPECT_EQ(p.Get<Dropdown>("languageDropdown")->value(), 0);
  EXPECT_TRUE(p.Shown("enterNicknamePanel"));
  EXPECT_FALSE(p.Shown("joinedRoomPanel"));
  EXPECT_EQ(p.net->state(), net::ClientState::Disconnected) << "no connection before a nickname";

  const std::string placeholder = p.Get<InputField>("nicknameInput")->placeholder;
  // Searching from position 0 backwards can only match at the very start, so a result of 0 means
  // the text begins with "Player". This has to hold before the next line drops those six letters:
  // "Player42" leaves "42", and a placeholder without digits would make stoi throw.
  ASSERT_EQ(placeholder.rfind("Player", 0), 0u) << placeholder;
  const int number = std::stoi(placeholder.substr(6));
  EXPECT_GE(number, 0);
  EXPECT_LT(number, 9999);

  // An empty field makes the placeholder the real nickname, both in the settings and on the
  // network.
  Click(p, "connectButton");  // with the field left empty
  EXPECT_EQ(p.world->settings().GetString("playernickname"), placeholder);
  EXPECT_EQ(p.net->nickname(), placeholder);
  // Click runs frames only before it presses the widget, so these four checks see what the press
  // itself did. The button must be locked and the waiting window up without a single further
  // frame.
  EXPECT_FALSE(p.Get<Button>("connectButton")->interactable);
  EXPECT_TRUE(p.Active("loadingIcon"));
  EXPECT_TRUE(p.Shown("joinedRoomPanel"));
  EXPECT_FALSE(p.Shown("enterNicknamePanel"));

  ASSERT_TRUE(RunUntil([&] { return p.net->state() == net::ClientState::Connected; }));
  Run(0.1f);
  EXPECT_FALSE(p.Shown("joinedRoomPanel"));
  EXPECT_TRUE(p.Shown("customizePanel")) << "no character was ever chosen";
  EXPECT_EQ(p.TextOf("characterNameNormalTxt"), placeholder);
  EXPECT_EQ(p.TextOf("characterNameHighlightTxt"), placeholder);
  EXPECT_TRUE(p.Logged(placeholder + " is connected to: "));
  // Only the prefix is compared, because the measured number after it can vary.
  EXPECT_EQ(p.TextOf("pingTxt").rfind("ms: ", 0), 0u);
  Click(p, "selectButton");
  Run(0.5f);
  EXPECT_FALSE(p.Shown("customizePanel")) << "Select confirms the choice and closes the chooser";
}

// The name can be changed later from beside the name plate; a long one shrinks to fit its plate
// and its lobby row instead of wrapping.
TEST_F(LobbyTest, ANameIsChangedLaterAndALongOneStaysOnItsLine) {
  // The peer already has a nickname and a connection, so this covers renaming while online: the
  // same window and button are used, but no new connection is awaited.
  MenuPeer& p = Connected("Ann");
  Click(p, "changeNameButton");
  ASSERT_TRUE(p.Shown("enterNicknamePanel"));
  EXPECT_EQ(p.Get<InputField>("nicknameInput")->text(), "Ann");
  Type(p, "nicknameInput", "WWWWWWWWWWWWWWWW");
  Click(p, "connectButton");
  Run(0.4f);
  EXPECT_FALSE(p.Shown("enterNicknamePanel"));
  EXPECT_FALSE(p.Shown("joinedRoomPanel")) << "already connected: nothing to wait for";
  EXPECT_EQ(p.net->nickname(), "WWWWWWWWWWWWWWWW");
  EXPECT_EQ(p.world->settings().GetString("playernickname"), "WWWWWWWWWWWWWWWW");
  EXPECT_EQ(p.TextOf("characterNameNormalTxt"), "WWWWWWWWWWWWWWWW");
  EXPECT_LT(p.Get<Text>("characterNameNormalTxt")->fontSize, 34) << "shrunk to its plate";
  Click(p, "createRoomButton");
  // The player's own row is the only one in a fresh room. Waiting for exactly one row also makes
  // indexing Rows()[0] below valid.
  ASSERT_TRUE(RunUntil([&] { return p.Rows().size() == 1; }));
  Run(0.1f);
  EXPECT_LT(p.Rows()[0]->playerNameTxt->fontSize, 32);
}

// A hand-edited file with a number for the nickname asks again instead of showing a blank name;
// the name field takes the keyboard and Enter connects, as the code field does in its window.
TEST_F(LobbyTest, TheNameAndCodeWindowsTakeTheKeyboardAndANonTextNicknameAsksAgain) {
  // The key exists but holds an integer, so a check for the key alone would accept it. The menu
  // has to find that it is not text.
  MenuPeer& p = AddPeer("typist", [](Settings& s) { s.SetInt("playernickname", 42); });
  Run(0.4f);
  ASSERT_TRUE(p.Shown("enterNicknamePanel"));
  EXPECT_EQ(p.world->ui().focused(), p.Get<InputField>("nicknameInput")) << "the name field has the keyboard";
  // The text goes to the world's input and not to the field, so it reaches the nickname only if
  // the field really has the focus.
  p.world->input().AddText("Ann");
  Run(0.1f);
  p.world->input().PressKey("Return");
  Run(0.1f);
  // The key is let go here so that the Return further down counts as a new press.
  p.world->input().ReleaseKey("Return");
  EXPECT_EQ(p.world->settings().GetString("playernickname"), "Ann");
  ASSERT_TRUE(RunUntil([&] { return p.net->IsConnected(); }));
  // No character is stored for this peer, so the chooser opens once it is connected. It has to be
  // closed first, because Click fails on a covered button.
  Click(p, "customizeBackButton");
  Click(p, "joinGameButton");
  Click(p, "joinWithCodeButton");
  EXPECT_EQ(p.world->ui().focused(), p.Get<InputField>("enterKeyInput")) << "the code field has the keyboard";
  p.world->input().PressKey("Return");  // empty: the wrong-code window, as the join button gives
  Run(0.1f);
  EXPECT_TRUE(p.Shown("wronKeyPanel"));
}

// From a small landscape window to an ultra-wide one and in portrait, every control of the main
// screen and the lobby is on screen and the buttons keep clear of the title.
TEST_F(LobbyTest, TheMenuAndTheLobbyFitEveryWindowShape) {
  MenuPeer& p = Connected("Ann");
  // Returns an AssertionResult so that a failure prints the rectangle. Half a unit of overhang is
  // allowed for rounding: on a 640 wide screen a right edge at 640.4 passes and one at 640.6
  // fails.
  auto onScreen = [&](const std::string& name, Vec2 screen) {
    GameObject* g = p.Obj(name);
    if (!g) return ::testing::AssertionFailure() << "no " << name;
    ScreenRect r = p.world->ui().RectOf(*g);
    if (r.x < -0.5f || r.y < -0.5f || r.x + r.w > screen.x + 0.5f || r.y + r.h > screen.y + 0.5f)
      return ::testing::AssertionFailure() << name << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    return ::testing::AssertionSuccess();
  };
  // Two rectangles are apart when a gap separates them on at least one axis, with half a unit of
  // overlap tolerated. If a ends at y 50 and b starts at 49.8, then 50 <= 50.3 holds and they
  // count as apart. Both names must exist, since the lookups are dereferenced directly.
  auto apart = [&](const std::string& a, const std::string& b) {
    ScreenRect ra = p.world->ui().RectOf(*p.Obj(a)), rb = p.world->ui().RectOf(*p.Obj(b));
    return ra.y + ra.h <= rb.y + 0.5f || rb.y + rb.h <= ra.y + 0.5f || ra.x + ra.w <= rb.x + 0.5f ||
           rb.x + rb.w <= ra.x + 0.5f;
  };
  const Vec2 sizes[] = {{640, 360}, {1280, 720}, {2400, 720}, {3440, 1440}, {720, 1280}, {360, 640}};
  const char* mainScreen[] = {"Title", "createRoomButton", "exitGameButton", "characterButton", "languageDropdown",
                              "pingTxt", "changeNameButton"};
  // No room is created in this test. Obj also finds inactive objects, so the lobby's layout can be
  // measured without entering it.
  const char* lobby[] = {"visibleTxt", "inviteButton", "startGameButton", "exitRoomButton", "playerUiSpawnPos"};
  for (Vec2 size : sizes) {
    p.world->ui().screenSize = size;
    // The new size needs some frames before the rectangles are read.
    Run(0.1f);
    for (const char* n : mainScreen) EXPECT_TRUE(onScreen(n, size)) << size.x << "x" << size.y;
    EXPECT_TRUE(apart("Title", "createRoomButton")) << size.x << "x" << size.y;
    EXPECT_TRUE(apart("languageDropdown", "Title")) << size.x << "x" << size.y;
    EXPECT_TRUE(apart("characterButton", "pingTxt")) << size.x << "x" << size.y;
    EXPECT_TRUE(apart("characterButton", "changeNameButton")) << size.x << "x" << size.y;
    EXPECT_TRUE(apart("changeNameButton", "serverNameTxt")) << size.x << "x" << size.y;
    EXPECT_TRUE(apart("changeNameButton", "settingsButton")) << size.x << "x" << size.y;
    EXPECT_TRUE(apart("changeNameButton", "roomPanel")) << "the lobby leaves the name button free, " << size.x;
    for (const char* n : lobby) EXPECT_TRUE(onScreen(n, size)) << size.x << "x" << size.y;
  }
}

// Each case stores a different mix of character numbers and flags, then checks which number ends
// up in the player's network properties.
TEST_F(LobbyTest, AStoredNicknameConnectsAtOnceAndRepublishesTheStoredCharacter) {
  // An empty `published` means the property must be absent altogether, not zero.
  struct Case { int boys, girls, isBoy, isGirl; std::optional<int> published; };
  const Case cases[] = {
      {7, 0, 50, 0, 7},
      {7, 67, 0, 50, 67},
      {7, 67, 50, 50, 67},  // both flags: the girl is published last
      {7, 67, 5, 5, std::nullopt},  // flags at 5 are not above 5
  };
  for (const Case& c : cases) {
    MenuPeer& p = AddPeer("stored", [&](Settings& s) {
      s.SetString("playernickname", "Mara");
      s.SetInt("boysselectednumber", c.boys);
      // Zero leaves the key unwritten, so the first case also covers a store that has no girl
      // number.
      if (c.girls) s.SetInt("girlsselectednumber", c.girls);
      s.SetInt("isselectedboy", c.isBoy);
      s.SetInt("isselectedgirl", c.isGirl);
    });
    EXPECT_FALSE(p.Shown("enterNicknamePanel"));
    EXPECT_TRUE(p.Shown("joinedRoomPanel"));
    ASSERT_TRUE(RunUntil([&] { return p.net->state() == net::ClientState::Connected; }));
    Run(0.1f);
    EXPECT_EQ(p.net->nickname(), "Mara");
    const Value* model = net::FindProperty(p.net->localProperties(), "playerselectionmodel");
    if (c.published) {
      ASSERT_NE(model, nullptr);
      EXPECT_EQ(std::get<int32_t>(*model), *c.published);
    } else {
      EXPECT_EQ(model, nullptr);
    }
    // This holds for the last case too, where nothing is published.
    EXPECT_FALSE(p.Shown("customizePanel")) << "a character was chosen before";
    // Destroys the peer, so `p` must not be used after this. With the list empty again, AddPeer
    // gives the next case the same seed, 100, and no earlier world is ticked alongside it.
    peers.clear();
  }
}

// `stored` is the value before the menu starts and `kept` is what the settings must hold
// afterwards. "English" has to come back as "english", so the menu writes the cleaned value to the
// store and does not merely use it.
TEST_F(LobbyTest, TheStoredLanguageSelectsItsTextsAndDropdownItemAndAnUnknownOneBecomesEnglish) {
  struct Case { const char* stored; const char* kept; int item; const char* createLabel; };
  const Case cases[] = {
      {"russian", "russian", 8, "Создать закрытую комнату"},
      {"japanese", "japanese", 5, "プライベートルームを作成"},
      {"turkish", "turkish", 9, "Özel oda oluştur"},
      {"English", "english", 0, "Create private room"},
      {"", "english", 0, "Create private room"},
  };
  for (const Case& c : cases) {
    MenuPeer& p = AddPeer("lang", [&](Settings& s) { s.SetString("language", c.stored); });
    EXPECT_EQ(p.world->settings().GetString("language"), c.kept) << c.stored;
    EXPECT_EQ(p.Get<Dropdown>("languageDropdown")->value(), c.item) << c.stored;
    EXPECT_EQ(p.Label("createRoomButton"), c.createLabel) << c.stored;
    peers.clear();
  }
}

TEST_F(LobbyTest, PickingALanguageInTheDropdownStoresItAndRetranslatesTheMenuAtOnce) {
  MenuPeer& p = AddPeer("lang");
  auto* dd = p.Get<Dropdown>("languageDropdown");
  for (int item = 0; item < kLanguageCount; ++item) {
    // Setting the value is all the test does. No frame runs before the checks, so storing and
    // retranslating must happen within this call.
    dd->SetValue(item);
    const std::string name(kDropdownLanguages[static_cast<size_t>(item)]);
    EXPECT_EQ(p.world->settings().GetString("language"), name);
    // The expected text is looked up by the language's name, not by the dropdown position, so the
    // dropdown and the text table need not share one order.
    EXPECT_EQ(p.Label("joinGameButton"), content::MenuTextOf(content::MenuText::JoinGame).At(*LanguageIndex(name)))
        << name;
    EXPECT_EQ(p.TextOf("waitingText"), content::MenuTextOf(content::MenuText::PleaseWait).At(*LanguageIndex(name)))
        << "hidden windows follow too";
  }
  // The named operation changes the language without the dropdown. The loop has left the last
  // dropdown item selected, so the German label comes from this call.
  EXPECT_TRUE(p.world->CallOperation("MenuNetworkManager.German"));
  EXPECT_EQ(p.Label("exitGameButton"), "Beenden");
}

// Walks the enum from 0 up to Count, so a newly added text is covered without touching this test.
// It proves that a text is present, not that it is right.
TEST_F(LobbyTest, EveryMenuTextHasAllTenLanguages) {
  for (int i = 0; i < static_cast<int>(content::MenuText::Count); ++i)
    for (int l = 0; l < kLanguageCount; ++l)
      EXPECT_FALSE(content::MenuTextOf(static_cast<content::MenuText>(i)).At(l).empty()) << i << " " << l;
}

// A service that answers three regions and reports its region with the marks the menu strips.
struct RegionTest : LobbyTest {
  // A second hub beside the inherited one. The server reports "e/u*" whichever region was asked
  // for, so the name on screen cannot tell which region was requested; `asked` records that.
  net::LoopbackHub regional{[] {
    net::LoopbackHubOptions o;
    o.regions = {"local", "eu", "us"};
    o.server.region = "e/u*";
    return o;
  }()};
  std::vector<std::string> asked;
  // The region is recorded before an empty one is replaced by "local". The first connection, which
  // names no region, therefore stays visible as "" in `asked`.
  net::LinkConnector Recording() {
    return [this](const std::string& region) {
      asked.push_back(region);
      return regional.Connector()(region.empty() ? "local" : region);
    };
  }
  // Run and RunUntil both go through this override. Without it the regional hub would stand still,
  // as the base class advances only its own.
  void Frame() override {
    LobbyTest::Frame();
    regional.Advance(kFrame);
  }
  // With a nickname and a character stored, neither the name window nor the chooser covers the
  // main screen.
  MenuPeer& ConnectedPeer() {
    MenuPeer& p = AddPeer("Rui", [](Settings& s) {
      s.SetString("playernickname", "Rui");
      s.SetInt("boysselectednumber", 2);
      s.SetInt("isselectedboy", 50);
    }, Recording());
    EXPECT_TRUE(RunUntil([&] { return p.net->IsConnected(); }));
    Run(0.4f);
    return p;
  }
  // Calls the operation by name instead of clicking, so a test can also ask for a region that does
  // not exist.
  void ChangeRegion(MenuPeer& p, const char* region) {
    EXPECT_TRUE(p.world->CallOperation("MenuNetworkManager.ConnectToRegion", {std::string(region)}));
  }
};

TEST_F(RegionTest, ARegionChangeRunsOnceAtATimeAndReconnects) {
  MenuPeer& p = ConnectedPeer();
  EXPECT_EQ(p.TextOf("serverNameTxt"), "eu") << "the region without its / and * marks";
  Click(p, "changeServerButton");
  EXPECT_TRUE(p.Shown("changeServerPanel"));
  // Both requests arrive with no frame between them, so the second comes while the first is still
  // running and must be dropped, not queued.
  ChangeRegion(p, "eu");
  ChangeRegion(p, "us");
  EXPECT_TRUE(p.Active("loadingIcon2"));
  Run(0.5f);
  EXPECT_FALSE(p.net->IsConnected()) << "disconnected for a second first";
  ASSERT_TRUE(RunUntil([&] { return p.net->IsConnected(); }));
  Run(0.5f);
  EXPECT_EQ(asked, (std::vector<std::string>{"", "eu"})) << "the second change was ignored";
  EXPECT_FALSE(p.Shown("changeServerPanel"));
  EXPECT_FALSE(p.Active("loadingIcon2"));
  EXPECT_TRUE(p.Active("quitGameButton")) << "the disconnect shows the quit button";
  ChangeRegion(p, "us");
  // The count matters as much as the connection. RunUntil checks before its first frame, when the
  // old link may still be up, so IsConnected alone could pass too early.
  ASSERT_TRUE(RunUntil([&] { return asked.size() == 3 && p.net->IsConnected(); }, 4));
  EXPECT_EQ(asked.back(), "us");
}

TEST_F(RegionTest, TheRegionButtonsPassTheirCodes) {
  MenuPeer& p = ConnectedPeer();
  Click(p, "changeServerButton");
  Click(p, "region local");
  ASSERT_TRUE(RunUntil([&] { return asked.size() == 2 && p.net->IsConnected(); }, 4));
  // "local" here and not "" shows that the button passed its code, since the connector would send
  // both to the same region.
  EXPECT_EQ(asked.back(), "local");
}

TEST_F(RegionTest, AFailedRegionChangeLetsThePlayerPickAgain) {
  MenuPeer& p = ConnectedPeer();
  // "mars" is not among the regions the hub answers, so the attempt fails after the old connection
  // is already gone.
  ChangeRegion(p, "mars");
  // Long enough for the second spent disconnected and the failed attempt after it.
  Run(1.5f);
  EXPECT_FALSE(p.net->IsConnected());
  EXPECT_FALSE(p.Active("loadingIcon2"));
  // Accepted only if the failure also ended the running change; otherwise this request would be
  // ignored like the second one in the test above.
  ChangeRegion(p, "eu");
  ASSERT_TRUE(RunUntil([&] { return p.net->IsConnected(); }, 4));
  EXPECT_EQ(asked, (std::vector<std::string>{"", "mars", "eu"}));
}

// Quitting only raises a flag in the world's QuitRequest, which lets the test observe it and carry
// on. Each operation gets a fresh peer, so the flag starts out false both times.
TEST_F(LobbyTest, QuitAndExitAskTheApplicationToEnd) {
  for (const char* op : {"MenuNetworkManager.QuitGameButton", "MenuManager.ExitGameButton"}) {
    MenuPeer& p = AddPeer("quit");
    EXPECT_FALSE(p.world->Asset<QuitRequest>().requested);
    EXPECT_TRUE(p.world->CallOperation(op));
    EXPECT_TRUE(p.world->Asset<QuitRequest>().requested) << op;
    EXPECT_FALSE(p.world->input().pointerLocked);
    peers.clear();
  }
}

}  // namespace
}  // namespace hb::lobby_test
