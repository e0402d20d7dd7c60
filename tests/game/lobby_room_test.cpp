// Rooms and the lobby: private rooms, codes, random join, ready ticks, the start button, the
// nickname clash, host hand-over, removal and leaving, and the start of the game.
#include "lobby_harness.h"

#include "game/lobby/ClipboardRequest.h"

#include "net/protocol/Properties.h"

namespace hb::lobby_test {
namespace {

// Tells whether a player's ready property holds the expected value. The type is checked before
// std::get, which throws when the variant holds another type. A property that is missing or not a
// bool gives false for either expected value, so IsReadyProperty(p, false) is not the opposite of
// IsReadyProperty(p, true): it also needs the player to have written the property.
bool IsReadyProperty(const net::NetPlayer& p, bool expected) {
  const Value* v = p.Find("isPlayerReady");
  return v && TypeOf(*v) == ValueType::Bool && std::get<bool>(*v) == expected;
}

TEST_F(LobbyTest, APrivateRoomHasASixDigitCodeAndTheLobbyShowsTheHost) {
  MenuPeer& host = Connected("Hana");
  Click(host, "createRoomButton");
  EXPECT_TRUE(host.Shown("joinedRoomPanel"));
  ASSERT_TRUE(RunUntil([&] { return host.net->InRoom(); }));
  // Being in the room is not the end of it: the waiting window was up right after the click, and
  // the checks below want it gone and the room panel in its place, so the menu gets some more
  // frames.
  Run(0.4f);
  const std::string code = RoomOf(host);
  ASSERT_EQ(code.size(), 6u);
  // Together with the length check this proves six digits with no leading zero. std::stoi stops at
  // the first character that is not a digit, so a code such as "12345a" would read as 12345 and
  // fail here.
  EXPECT_GE(std::stoi(code), 100000);
  EXPECT_FALSE(host.net->CurrentRoom()->listed) << "joinable only by its code";
  EXPECT_TRUE(host.net->CurrentRoom()->open);
  EXPECT_EQ(host.net->CurrentRoom()->maxPlayers, 4);
  EXPECT_FALSE(host.Shown("joinedRoomPanel"));
  EXPECT_TRUE(host.Shown("roomPanel"));
  EXPECT_TRUE(host.Logged("Hana joined to " + code));

  EXPECT_EQ(host.TextOf("visibleTxt"), code);
  EXPECT_FALSE(host.Active("eyeIconCloser"));
  Click(host, "eyeButton");
  // Five stars stand for a code of six characters, so the mask is not one star per digit.
  EXPECT_EQ(host.TextOf("visibleTxt"), "*****");
  EXPECT_TRUE(host.Active("eyeIconCloser"));
  Click(host, "eyeButton");
  EXPECT_EQ(host.TextOf("visibleTxt"), code);

  // An ASSERT, because the next line indexes the first row and must not run on an empty list.
  ASSERT_EQ(host.Rows().size(), 1u);
  PlayerUIControl* row = host.Rows()[0];
  EXPECT_EQ(row->playerNameTxt->text, "Hana");
  EXPECT_TRUE(MenuPeer::RowShows(row, "playerStar"));
  EXPECT_TRUE(MenuPeer::RowShows(row, "leaderTxt"));
  EXPECT_TRUE(MenuPeer::RowShows(row, "playerCheckButton")) << "the host is ready by itself";
  EXPECT_FALSE(MenuPeer::RowShows(row, "readyButton"));
  EXPECT_FALSE(MenuPeer::RowShows(row, "kickObj"));
  EXPECT_TRUE(row->bg->color == row->youColor);
  EXPECT_TRUE(host.Active("startGameButton"));
  EXPECT_TRUE(host.Get<Button>("startGameButton")->interactable) << "alone, the start is open at once";
  EXPECT_FALSE(host.Active("startWaitTxt"));

  // Invite puts the code on the clipboard and shows it.
  Click(host, "inviteButton");
  EXPECT_TRUE(host.Shown("invitePanel"));
  EXPECT_EQ(host.TextOf("inviteCodeTxt"), code);
  EXPECT_EQ(host.world->Asset<ClipboardRequest>().text, code);
  EXPECT_TRUE(host.world->Asset<ClipboardRequest>().pending);
}

// A host with nobody else in the room does not take that room into the game. The start drops the
// online connection, which is what the log line at the end records, and enters a separate offline
// room before the garage loads.
TEST_F(LobbyTest, ALoneHostsStartGoesOfflineIntoTheGarage) {
  MenuPeer& host = Connected("Solo");
  Click(host, "createRoomButton");
  ASSERT_TRUE(RunUntil([&] { return host.net->InRoom(); }));
  Click(host, "startGameButton");
  EXPECT_TRUE(host.Shown("loadingScenePanel"));
  EXPECT_TRUE(host.menu()->loadingTime);
  // Both conditions are needed. InRoom is already true for the online room made above, so waiting
  // for it alone would end before the change to offline mode.
  ASSERT_TRUE(RunUntil([&] { return host.net->offlineMode() && host.net->InRoom(); }));
  EXPECT_EQ(host.TextOf("visibleTxt"), "") << "playing alone shows no room code";
  ASSERT_TRUE(RunUntil([&] { return host.scene() == "Garage"; }));
  EXPECT_TRUE(host.net->offlineMode());
  ASSERT_TRUE(host.net->InRoom());
  // rfind with position 0 matches at the very start of the string, so this is a "begins with"
  // test; what follows the prefix is left open and printed on failure.
  EXPECT_EQ(RoomOf(host).rfind("offlineplayer", 0), 0u) << RoomOf(host);
  EXPECT_TRUE(host.net->IsRoomHost());
  EXPECT_TRUE(host.Logged("Solo is disconnectreason is: "));
}

// The same offline start without making an online room first: the button on the main screen leads
// straight to the garage.
TEST_F(LobbyTest, PlayAloneFromTheMainScreenAlsoStartsOffline) {
  MenuPeer& p = Connected("Lone");
  Click(p, "singleplayerButton");
  ASSERT_TRUE(RunUntil([&] { return p.scene() == "Garage"; }));
  EXPECT_TRUE(p.net->offlineMode());
}

TEST_F(LobbyTest, PlayAloneStillStartsOfflineWhenTheConnectionIsLostOrWasNeverMade) {
  const auto stored = [](Settings& s) { s.SetString("playernickname", "Lone"); };
  struct Case {
    const char* name;
    std::function<MenuPeer&()> make;
  };
  // Each case holds a function rather than a peer, so its peer is made inside its own turn of the
  // loop, after the peers of the turn before have been cleared.
  const Case cases[] = {
      {"never made", [&]() -> MenuPeer& {
         // The connector hands back a null link, so this peer never gets a connection to lose.
         return AddPeer("unreachable", stored, [](const std::string&) { return std::unique_ptr<net::ClientLink>(); });
       }},
      {"lost", [&]() -> MenuPeer& {
         MenuPeer& p = Connected("Lone");
         // The peer connected on the line above is the newest on the hub, so the last connection
         // id is its own. Connecting another peer in between would make this drop the wrong one.
         hub.Drop(hub.lastConnectionId());
         EXPECT_TRUE(RunUntil([&] { return p.net->state() == net::ClientState::Disconnected; }));
         return p;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuPeer& p = c.make();
    Run(0.5f);
    // Checked again after half a second of frames, so the offline start below is known to begin
    // from a disconnected client and not from one that has connected in the meantime.
    ASSERT_EQ(p.net->state(), net::ClientState::Disconnected);
    ASSERT_TRUE(p.world->CallOperation("MenuNetworkManager.SingleplayerStart"));
    ASSERT_TRUE(RunUntil([&] { return p.scene() == "Garage"; }));
    EXPECT_TRUE(p.net->offlineMode());
    EXPECT_TRUE(p.net->InRoom());
    // Destroys this turn's peer, so p must not be used after this line. The next case then starts
    // with no peers of its own left over.
    peers.clear();
  }
}

TEST_F(LobbyTest, ALanguagePickedInTheRoomReachesTheLobbyRowsAtOnce) {
  MenuPeer& host = Connected("Host");
  MenuPeer& guest = Connected("Guest");
  Lobby(host, {&guest});
  // Reads the text of one part of a row. A name with a slash goes down a level, as in
  // "readyButton/readyButton label", which is the label inside the button.
  auto rowText = [](PlayerUIControl* row, const char* part) {
    return row->transform().Find(part)->gameObject().GetComponent<Text>()->text;
  };
  // The test runs no frames between this call and the checks, so rows that already exist have to
  // be rewritten in the call itself and not when they are next built.
  ASSERT_TRUE(guest.world->CallOperation("MenuNetworkManager.Russian"));
  EXPECT_EQ(rowText(guest.Row("Host"), "leaderTxt"), "Лидер");
  EXPECT_EQ(rowText(guest.Row("Guest"), "readyButton/readyButton label"), "Готов");
  EXPECT_EQ(rowText(host.Row("Host"), "leaderTxt"), "Leader") << "each peer keeps its own language";
}

TEST_F(LobbyTest, AnUnreadySecondPlayerBlocksTheStartUntilReady) {
  MenuPeer& host = Connected("Host");
  MenuPeer& guest = Connected("Guest");
  Lobby(host, {&guest});
  // Fetched once and kept for the whole test; the waits below read interactable through this
  // pointer, so they see each change made to the same button.
  auto* start = host.Get<Button>("startGameButton");
  EXPECT_FALSE(start->interactable);
  EXPECT_TRUE(host.Active("startWaitTxt")) << "the greyed start says what it waits for";
  EXPECT_FALSE(guest.Active("startGameButton")) << "only the host has it";

  // The guest's own row: a ready button, no tick; on the host: the guest's remove button.
  PlayerUIControl* mine = guest.Row("Guest");
  ASSERT_NE(mine, nullptr);
  EXPECT_TRUE(MenuPeer::RowShows(mine, "readyButton"));
  EXPECT_FALSE(MenuPeer::RowShows(mine, "playerCheckButton"));
  EXPECT_FALSE(MenuPeer::RowShows(guest.Row("Host"), "kickObj"));
  EXPECT_TRUE(MenuPeer::RowShows(guest.Row("Host"), "playerStar"));
  EXPECT_TRUE(MenuPeer::RowShows(host.Row("Guest"), "kickObj"));
  EXPECT_FALSE(MenuPeer::RowShows(host.Row("Guest"), "readyButton"));

  Click(guest, mine->readyButton.get());
  // The guest's own row shows the tick with no wait after the click. The host learns of it over
  // the network, which is why its start button is waited for on the next line.
  EXPECT_TRUE(MenuPeer::RowShows(mine, "playerCheckButton"));
  ASSERT_TRUE(RunUntil([&] { return start->interactable; }));
  EXPECT_FALSE(host.Active("startWaitTxt"));
  EXPECT_TRUE(MenuPeer::RowShows(host.Row("Guest"), "playerCheckButton"));
  Click(guest, mine->readyButton.get());  // not ready again
  // The ready button works as a toggle: the second press takes the tick back and must close the
  // host's start again.
  ASSERT_TRUE(RunUntil([&] { return !start->interactable; }));
  EXPECT_FALSE(MenuPeer::RowShows(host.Row("Guest"), "playerCheckButton"));

  // Pressing ready on another player's row is refused.
  host.Row("Guest")->Ready();
  // Ready was called directly because the host's view of the guest's row shows no ready button to
  // click. The refusal therefore has to come from the method itself and not just from the hidden
  // button.
  EXPECT_TRUE(host.Logged("access denied"));
}

// The path of a shared start: the guest's tick opens the host's button, the host's press closes
// the room and shows the loading panel, and the guest follows with its own panel. Unlike a lone
// host's start, both stay online and keep the same room.
TEST_F(LobbyTest, TheHostStartsTheRoomAndEveryoneLoadsTheGarageBehindTheLoadingPanel) {
  MenuPeer& host = Connected("Host");
  MenuPeer& guest = Connected("Guest");
  Lobby(host, {&guest});
  Click(guest, guest.Row("Guest")->readyButton.get());
  ASSERT_TRUE(RunUntil([&] { return host.Get<Button>("startGameButton")->interactable; }));
  Click(host, "startGameButton");
  // The button is greyed as soon as it has been pressed, so a second press cannot begin another
  // start while the garage loads.
  EXPECT_FALSE(host.Get<Button>("startGameButton")->interactable);
  EXPECT_TRUE(host.Shown("loadingScenePanel"));
  // Closed and unlisted are separate flags: closed turns away a join by code, and unlisted keeps
  // the room out of random joins. A start must set both.
  EXPECT_FALSE(host.net->CurrentRoom()->open);
  EXPECT_FALSE(host.net->CurrentRoom()->listed);
  ASSERT_TRUE(RunUntil([&] { return guest.Shown("loadingScenePanel"); }));
  EXPECT_TRUE(guest.menu()->loadingTime);
  // The text begins with the percent sign, with any number after it, so a check for a form like
  // "50%" would fail.
  EXPECT_EQ(guest.TextOf("loadingPercentTxt").rfind("%", 0), 0u);
  ASSERT_TRUE(RunUntil([&] { return host.scene() == "Garage" && guest.scene() == "Garage"; }));
  EXPECT_FALSE(host.net->offlineMode());
  EXPECT_EQ(guest.net->PlayerList().size(), 2u) << "the room went along";
}

TEST_F(LobbyTest, AJoinerWithATakenNicknameGetsANumberButTheRowsShowTheOldName) {
  MenuPeer& host = Connected("Sam");
  MenuPeer& guest = Connected("Sam");
  Lobby(host, {&guest});
  const std::string renamed = guest.net->nickname();
  // Makes sure something follows "Sam", since std::stoi throws on an empty string. A name of
  // "Sam7" gives substr(3) = "7" and a suffix of 7; the accepted range is 0 to 99.
  ASSERT_GT(renamed.size(), 3u);
  EXPECT_EQ(renamed.rfind("Sam", 0), 0u);
  const int suffix = std::stoi(renamed.substr(3));
  EXPECT_GE(suffix, 0);
  EXPECT_LT(suffix, 100);
  std::vector<std::string> names;
  for (auto* r : guest.Rows()) names.push_back(r->playerNameTxt->text);
  EXPECT_EQ(names, (std::vector<std::string>{"Sam", "Sam"})) << "rows made before the change keep their text";
  EXPECT_EQ(host.net->nickname(), "Sam") << "the earlier player keeps its name";
  // The later joiner is expected at the back of the host's player list. The new name has to travel
  // from the guest, so it is waited for.
  ASSERT_TRUE(RunUntil([&] { return host.net->PlayerList().back().nickname == renamed; }));
}

// The Settings panel changes the name as the name plate does: stored, on the plate, and told to
// the room; a blank name is not taken.
TEST_F(LobbyTest, TheSettingsPanelChangesTheNickname) {
  MenuPeer& host = Connected("Sam");
  MenuPeer& guest = Connected("Kim");
  Lobby(host, {&guest});
  Click(guest, "settingsButton");
  auto* field = guest.Get<InputField>("nicknameField");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->text(), "Kim");
  // Both an empty name and one made only of spaces count as blank. Losing focus ends the edit, and
  // the field must then show the old name again while the stored setting stays untouched.
  for (const char* blank : {"", "   "}) {
    field->Focus(true);
    field->SetText(blank);
    field->Focus(false);
    EXPECT_EQ(field->text(), "Kim") << "blank \"" << blank << "\"";
    EXPECT_EQ(guest.world->settings().GetString("playernickname"), "Kim");
  }
  field->Focus(true);
  field->SetText("Kimberly");
  // The field still has the focus here, unlike in the loop above, so closing the panel is what has
  // to commit the typed name.
  Click(guest, "settingsClose");  // closing takes what was typed
  EXPECT_FALSE(guest.Active("settingsPanel"));
  EXPECT_EQ(guest.world->settings().GetString("playernickname"), "Kimberly");
  EXPECT_EQ(guest.net->nickname(), "Kimberly");
  // The setting and the network name are right at once, but the name plate is given a few frames
  // to take over the new text.
  Run(0.1f);
  EXPECT_EQ(guest.TextOf("characterNameNormalTxt"), "Kimberly");
  ASSERT_TRUE(RunUntil([&] { return host.net->PlayerList().back().nickname == "Kimberly"; }));
}

TEST_F(LobbyTest, JoinErrorsShowTheirWindowsAndLeaveTheWaitingWindow) {
  MenuPeer& host = Connected("Host");
  MenuPeer& a = Connected("A");
  MenuPeer& b = Connected("B");
  MenuPeer& c = Connected("C");
  MenuPeer& late = Connected("Late");
  // The host and three guests fill the room to its limit of four, which the full-room case below
  // depends on.
  Lobby(host, {&a, &b, &c});
  const std::string full = RoomOf(host);

  // An empty code: the service is not asked.
  Click(late, "joinGameButton");
  Click(late, "joinWithCodeButton");
  Click(late, "enterKeyJoinButton");
  EXPECT_TRUE(late.Shown("wronKeyPanel"));
  EXPECT_FALSE(late.Shown("joinedRoomPanel"));
  Click(late, "wronKeyPanel ok");
  Click(late, "enterKeyCancelButton");

  // The code is a function so that a row can give either a fixed text or the code of the live
  // room. Each row also names the window the error opens, the button that closes it and the return
  // code expected in the log.
  struct Case { std::function<std::string()> code; const char* panel; const char* close; int returnCode; };
  const Case cases[] = {
      {[] { return std::string("999999"); }, "wronKeyPanel", "wronKeyPanel ok", 32758},
      {[&] { return full; }, "roomFullErrorPanel", "roomFullErrorPanel ok", 32765},
  };
  for (const Case& k : cases) {
    Click(late, "joinWithCodeButton");
    Type(late, "enterKeyInput", k.code());
    Click(late, "enterKeyJoinButton");
    // Pressing join closes the code panel whatever the answer will be, so each turn of the loop
    // has to open it again first.
    EXPECT_FALSE(late.Shown("enterKeyPanel"));
    ASSERT_TRUE(RunUntil([&] { return late.Shown(k.panel); })) << k.panel;
    EXPECT_FALSE(late.Shown("joinedRoomPanel"));
    EXPECT_TRUE(late.Logged("Return Code: " + std::to_string(k.returnCode)));
    EXPECT_FALSE(late.net->InRoom());
    Click(late, k.close);
    Run(0.3f);
  }

  // A started game: the room is closed.
  for (MenuPeer* m : {&a, &b, &c}) Click(*m, m->Row(m->net->nickname())->readyButton.get());
  ASSERT_TRUE(RunUntil([&] { return host.Get<Button>("startGameButton")->interactable; }));
  a.world->CallOperation("MenuNetworkManager.ExitRoomYes");  // a seat frees up before the start
  // The freed seat has to be seen by the host before the start. With four players still inside,
  // the late joiner could be told that the room is full (32765) instead of that it is closed
  // (32764).
  ASSERT_TRUE(RunUntil([&] { return host.net->PlayerList().size() == 3; }));
  Click(host, "startGameButton");
  Click(late, "joinWithCodeButton");
  Type(late, "enterKeyInput", full);
  Click(late, "enterKeyJoinButton");
  ASSERT_TRUE(RunUntil([&] { return late.Shown("gameAlreadyStartedPanel"); }));
  EXPECT_TRUE(late.Logged("Return Code: 32764"));
  EXPECT_TRUE(late.Logged("Room enter failed: "));
}

TEST_F(LobbyTest, ARandomJoinFindsAListedRoomOrCreatesOne) {
  MenuPeer& first = Connected("First");
  Click(first, "joinGameButton");
  Click(first, "joinRandomButton");
  ASSERT_TRUE(RunUntil([&] { return first.net->InRoom(); }));
  // A room made by a random join is listed, unlike one made with the create button, so the second
  // player's random join can find it.
  EXPECT_TRUE(first.net->CurrentRoom()->listed) << "made after no room was found";
  EXPECT_EQ(RoomOf(first).size(), 6u);
  MenuPeer& second = Connected("Second");
  Click(second, "joinGameButton");
  Click(second, "joinRandomButton");
  ASSERT_TRUE(RunUntil([&] { return second.net->InRoom(); }));
  EXPECT_EQ(RoomOf(second), RoomOf(first));
  ASSERT_TRUE(RunUntil([&] { return first.Rows().size() == 2; }));
}

TEST_F(LobbyTest, WhenTheHostLeavesTheNextHostGetsTheStarTheStartAndTheRemoveButtons) {
  MenuPeer& host = Connected("Ada");
  MenuPeer& next = Connected("Ben");
  MenuPeer& third = Connected("Cy");
  Lobby(host, {&next, &third});
  EXPECT_FALSE(next.Active("startGameButton"));
  Click(host, "exitRoomButton");
  EXPECT_TRUE(host.Shown("doYouWantExitRoom"));
  Click(host, "exitYesButton");
  // Both remaining menus must have dropped Ada's row before the new host is checked, or the checks
  // could still read the state from before she left.
  ASSERT_TRUE(RunUntil([&] { return next.Rows().size() == 2 && third.Rows().size() == 2; }));
  Run(0.4f);

  EXPECT_TRUE(next.Active("playerLeftTxt"));
  EXPECT_EQ(next.TextOf("playerLeftTxt"), "Ada left the game") << "the others are told who left";
  // The notice was seen 0.4 seconds after the rows changed; five seconds more must be enough for
  // it to go.
  Run(5);
  EXPECT_FALSE(next.Active("playerLeftTxt")) << "the notice goes after a few seconds";
  EXPECT_FALSE(host.Shown("youArekickedPanel")) << "a voluntary exit shows no removal window";
  EXPECT_FALSE(host.Shown("roomPanel"));
  EXPECT_TRUE(host.Rows().empty());
  EXPECT_FALSE(host.Shown("doYouWantExitRoom"));

  PlayerUIControl* benOwn = next.Row("Ben");
  EXPECT_TRUE(MenuPeer::RowShows(benOwn, "playerStar"));
  EXPECT_TRUE(MenuPeer::RowShows(benOwn, "leaderTxt"));
  EXPECT_FALSE(MenuPeer::RowShows(benOwn, "readyButton"));
  EXPECT_TRUE(MenuPeer::RowShows(benOwn, "playerCheckButton"));
  EXPECT_TRUE(MenuPeer::RowShows(next.Row("Cy"), "kickObj"));
  EXPECT_TRUE(next.Active("startGameButton"));
  EXPECT_TRUE(MenuPeer::RowShows(third.Row("Ben"), "playerStar"));
  EXPECT_FALSE(MenuPeer::RowShows(third.Row("Ben"), "kickObj"));
  EXPECT_FALSE(third.Active("startGameButton"));
  // Read from the third player's copy of the new host, so it proves that the ready value was sent
  // to the room and not just set on Ben's own side.
  ASSERT_TRUE(RunUntil([&] { return IsReadyProperty(*third.net->FindPlayer(next.net->localActor()), true); }))
      << "the new host's row writes it ready";
}

TEST_F(LobbyTest, ARemovedPlayerSeesTheRemovalWindowAndIsKeptOutOfThatRoom) {
  MenuPeer& host = Connected("Boss");
  MenuPeer& guest = Connected("Kid");
  Lobby(host, {&guest});
  const std::string code = RoomOf(host);
  // Leaves text in the code field before the removal; without it the later check that the field
  // has been emptied would pass for no reason.
  Type(guest, "enterKeyInput", code);
  Click(host, host.Row("Kid")->kickObj.get());
  ASSERT_TRUE(RunUntil([&] { return guest.Shown("youArekickedPanel"); }));
  EXPECT_FALSE(guest.net->InRoom());
  EXPECT_TRUE(guest.Rows().empty());
  EXPECT_FALSE(guest.Shown("roomPanel"));
  EXPECT_EQ(guest.Get<InputField>("enterKeyInput")->text(), "");
  ASSERT_TRUE(RunUntil([&] { return host.Rows().size() == 1; }));
  EXPECT_TRUE(host.Get<Button>("startGameButton")->interactable);
  Click(guest, "youArekickedPanel ok");
  Run(0.4f);
  EXPECT_FALSE(guest.Shown("youArekickedPanel"));
  Click(guest, "joinWithCodeButton");  // the join panel is still open behind
  Type(guest, "enterKeyInput", code);
  Click(guest, "enterKeyJoinButton");
  // The window appears a second time, now as the answer to a join: the room remembers whom it
  // removed. The text after the check is printed only when it fails and describes that failure.
  ASSERT_TRUE(RunUntil([&] { return guest.Shown("youArekickedPanel"); })) << "the same code lets the removed player back in";
  EXPECT_FALSE(guest.Shown("joinedRoomPanel"));
  EXPECT_FALSE(guest.net->InRoom());
  EXPECT_EQ(host.Rows().size(), 1u);
  Click(guest, "youArekickedPanel ok");
  // Another room takes the player as before.
  MenuPeer& other = Connected("Other");
  Click(other, "createRoomButton");
  ASSERT_TRUE(RunUntil([&] { return other.net->InRoom(); }));
  Click(guest, "joinWithCodeButton");
  Type(guest, "enterKeyInput", RoomOf(other));
  Click(guest, "enterKeyJoinButton");
  ASSERT_TRUE(RunUntil([&] { return guest.Rows().size() == 2; }));
}

TEST_F(LobbyTest, ARoomNameThatIsTakenLogsTheFailureAndClosesTheWaitingWindow) {
  // Two menus with the same random source draw the same room name.
  MenuPeer& first = Connected("One", {}, 42);
  // The 42 given to both peers is what makes their random sources agree. With different values the
  // names would most likely differ and the second room would simply be made.
  MenuPeer& second = Connected("Two", {}, 42);
  Click(first, "createRoomButton");
  // The first room has to exist before the second menu asks for the same name, otherwise there is
  // nothing to clash with.
  ASSERT_TRUE(RunUntil([&] { return first.net->InRoom(); }));
  Click(second, "createRoomButton");
  EXPECT_TRUE(second.Shown("joinedRoomPanel"));
  ASSERT_TRUE(RunUntil([&] { return second.Logged("CREATE ROOM FAILED: "); }));
  Run(0.4f);
  EXPECT_FALSE(second.Shown("joinedRoomPanel"));
  EXPECT_FALSE(second.net->InRoom());
}

TEST_F(LobbyTest, ACancelledExitKeepsThePlayerInTheRoom) {
  MenuPeer& host = Connected("Stay");
  Click(host, "createRoomButton");
  ASSERT_TRUE(RunUntil([&] { return host.net->InRoom(); }));
  Click(host, "exitRoomButton");
  Click(host, "exitNoButton");
  Run(0.5f);
  EXPECT_TRUE(host.net->InRoom());
  EXPECT_FALSE(host.Shown("doYouWantExitRoom"));
  // Backing out of the exit must leave this flag set, as if the question had never been asked.
  EXPECT_TRUE(host.menu()->kickable);
}

TEST_F(LobbyTest, ALostConnectionInTheLobbyShowsTheRemovalWindow) {
  MenuPeer& host = Connected("Cut");
  Click(host, "createRoomButton");
  ASSERT_TRUE(RunUntil([&] { return host.net->InRoom(); }));
  // The host is the one peer in this test, so the last connection is its own. The loss is not
  // asked for by the player, and the menu reports it with the same window as a removal.
  hub.Drop(hub.lastConnectionId());
  ASSERT_TRUE(RunUntil([&] { return host.Shown("youArekickedPanel"); }));
  EXPECT_TRUE(host.Active("quitGameButton"));
  EXPECT_TRUE(host.Logged("Cut is disconnectreason is: "));
}

TEST_F(LobbyTest, APeerThatLeavesTheRoomInTheGarageGoesBackToTheMenuAlone) {
  MenuPeer& host = Connected("Host");
  MenuPeer& guest = Connected("Guest");
  Lobby(host, {&guest});
  Click(guest, guest.Row("Guest")->readyButton.get());
  ASSERT_TRUE(RunUntil([&] { return host.Get<Button>("startGameButton")->interactable; }));
  Click(host, "startGameButton");
  ASSERT_TRUE(RunUntil([&] { return host.scene() == "Garage" && guest.scene() == "Garage"; }));
  // Called on the network client directly, as the room panel and its exit button belong to the
  // menu scene. Going back to the menu must follow from leaving the room by itself.
  guest.net->LeaveRoom();
  ASSERT_TRUE(RunUntil([&] { return guest.scene() == content::kMenuSceneName; }));
  // Time for the host to be pulled along by mistake, so that the two checks below mean something:
  // it stays in the garage, alone in the room.
  Run(0.5f);
  EXPECT_EQ(host.scene(), "Garage");
  EXPECT_EQ(host.net->PlayerList().size(), 1u);
  // The menu may not exist yet while its scene is coming up, so the pointer is tested before
  // started() is called on it.
  ASSERT_TRUE(RunUntil([&] { return guest.menu() && guest.menu()->started(); }));
  EXPECT_FALSE(guest.Shown("enterNicknamePanel")) << "the menu starts as always, with the stored nickname";
  EXPECT_TRUE(guest.net->IsConnected());
  Run(0.5f);
  EXPECT_FALSE(guest.Shown("joinedRoomPanel")) << "the connection it still has is taken up";
  EXPECT_EQ(guest.TextOf("characterNameNormalTxt"), "Guest");
  EXPECT_EQ(guest.TextOf("serverNameTxt"), "local") << "the region of the connection it still has";
  Click(guest, "createRoomButton");
  ASSERT_TRUE(RunUntil([&] { return guest.net->InRoom() && guest.Rows().size() == 1; }));
}

TEST_F(LobbyTest, LeavingAnOfflineGameReturnsToTheMenuOnline) {
  MenuPeer& p = Connected("Solo");
  Click(p, "singleplayerButton");
  ASSERT_TRUE(RunUntil([&] { return p.scene() == "Garage"; }));
  p.net->LeaveRoom();
  // The scene alone is not enough: the menu must also have left offline mode and connected again,
  // or the online room made below could not be created.
  ASSERT_TRUE(RunUntil([&] { return p.scene() == content::kMenuSceneName && p.net->IsConnected() && !p.net->offlineMode(); }));
  Run(0.5f);
  EXPECT_FALSE(p.Shown("joinedRoomPanel"));
  Click(p, "createRoomButton");
  ASSERT_TRUE(RunUntil([&] { return p.net->InRoom(); }));
  EXPECT_FALSE(p.net->CurrentRoom()->offline);
}

}  // namespace
}  // namespace hb::lobby_test
