// Rooms through the Network facade on the loopback hub: what each peer observes.
#include "net/net_harness.h"

#include "net/protocol/Codec.h"

namespace hb::net::testing {
namespace {

// Drives complete peers through connecting, creating, joining, leaving and losing rooms, and
// compares the event lines and state that each peer's own facade reports. MakeRoom seats its peers
// in the listed order, and the actor numbers used in later checks follow from that order, starting
// at 1. Answers arrive while frames run, so a test waits with RunUntil for a state, or with Run
// for a fixed time, before it reads an outcome. Where the facade itself must be bypassed, a test
// goes to the hub and injects bytes or drops a connection.
TEST_F(NetworkTest, ConnectingReportsTheRegionAndAPing) {
  hub.server();  // the hub's region is "local"
  Peer& a = AddPeer("Ann", {0.05f, 0, 0});
  a.net->ConnectUsingSettings();
  // No frame runs between the call and this check, so it sees the state that the call itself
  // leaves behind.
  EXPECT_EQ(a.net->state(), ClientState::Connecting);
  ASSERT_TRUE(RunUntil([&] { return a.net->IsConnected(); }));
  // Comparing the whole list, not just its last line, also catches a second or an unexpected
  // earlier event.
  EXPECT_EQ(a.events.lines, std::vector<std::string>{"connected"});
  EXPECT_EQ(a.net->region(), "local");
  // The ping can still be 0 at the moment of connecting, so the first measurement is awaited
  // separately.
  ASSERT_TRUE(RunUntil([&] { return a.net->GetPing() > 0; }));
  EXPECT_NEAR(a.net->GetPing(), 100, 20);  // 50 ms each way, give or take a frame

  a.net->Disconnect();
  Run(0.1f);
  EXPECT_EQ(a.events.lines.back(), "disconnected ClientRequest");
  EXPECT_EQ(a.net->lastDisconnectCause(), DisconnectCause::ClientRequest);
}

// Prepares one room per refusal: 111111 allows two players and holds two, 222222 has space but is
// closed, and 999999 is never created. Each code can therefore have just one cause.
TEST_F(NetworkTest, JoinFailuresCarryTheThreeCodes) {
  Peer& host = Connected("Host");
  Peer& filler = Connected("Filler");
  Peer& j = Connected("Joiner");
  MakeRoom({&host, &filler}, "111111", {2, true, true});

  Peer& other = Connected("Other");
  other.net->CreateRoom("222222", {4, true, true});
  ASSERT_TRUE(RunUntil([&] { return other.net->InRoom(); }));
  other.net->SetRoomOpen(false);
  // The closing has to reach the service before the joiner asks, or the join of 222222 would
  // succeed.
  Run(0.1f);

  for (auto [room, code] : {std::pair{"999999", 32758}, {"111111", 32765}, {"222222", 32764}}) {
    j.net->JoinRoom(room);
    // A refused join puts the peer back to Connected, not to a disconnected state, so the same
    // peer can try the next room at once.
    ASSERT_TRUE(RunUntil([&] { return j.net->state() == ClientState::Connected; }));
    EXPECT_EQ(j.events.lines.back(), "join failed " + std::to_string(code)) << room;
  }
  EXPECT_FALSE(j.net->InRoom());
}

// No room name is passed to MakeRoom here, so the clash relies on its default being "123456". With
// another default the second create would succeed.
TEST_F(NetworkTest, CreatingATakenNameFails) {
  Peer& a = Connected("A");
  Peer& b = Connected("B");
  MakeRoom({&a});
  b.net->CreateRoom("123456");
  ASSERT_TRUE(RunUntil([&] { return b.net->state() == ClientState::Connected; }));
  EXPECT_EQ(b.events.lines.back(), "create failed " + std::to_string(error_code::kRoomNameTaken));
  // A failed create must not turn into a join: the room still holds its creator alone.
  EXPECT_EQ(a.net->PlayerList().size(), 1u);
}

// Offers one room per ground for exclusion: 100001 is unlisted, 100002 is closed and 100003 is
// full with one player of one. Each meets the other two conditions, so a search that ignored a
// single rule would find a room and fail the test.
TEST_F(NetworkTest, RandomJoinSkipsFullClosedAndUnlistedRooms) {
  Peer& unlisted = Connected("U");
  Peer& closed = Connected("C");
  Peer& full = Connected("F");
  Peer& seeker = Connected("S");
  MakeRoom({&unlisted}, "100001", {4, false, true});
  MakeRoom({&closed}, "100002", {4, true, true});
  closed.net->SetRoomOpen(false);
  MakeRoom({&full}, "100003", {1, true, true});
  Run(0.1f);

  seeker.net->JoinRandomRoom();
  ASSERT_TRUE(RunUntil([&] { return seeker.net->state() == ClientState::Connected; }));
  EXPECT_EQ(seeker.events.lines.back(), "random failed " + std::to_string(error_code::kNoMatchFound));

  // The menu's answer to a failed random join: a listed room of its own, which the next finds.
  seeker.net->CreateRoom("100004", {4, true, true});
  // Connecting this peer takes frames, in which the seeker's create is carried out as well, so
  // that room gets no wait of its own.
  Peer& next = Connected("N");
  next.net->JoinRandomRoom();
  ASSERT_TRUE(RunUntil([&] { return next.net->InRoom(); }));
  EXPECT_EQ(next.net->CurrentRoom()->name, "100004");
}

TEST_F(NetworkTest, HostHandOverGoesToTheLowestActorAndEveryoneAgrees) {
  Peer& a = Connected("A");
  Peer& b = Connected("B");
  Peer& c = Connected("C");
  Peer& d = Connected("D");
  MakeRoom({&a, &b, &c, &d});
  c.net->LeaveRoom();  // actor 3 leaves first, so the next host is not simply "the next one"
  ASSERT_TRUE(RunUntil([&] { return a.net->PlayerList().size() == 3; }));
  EXPECT_EQ(c.events.lines.back(), "left 0");

  a.net->Disconnect();
  // Each remaining peer learns of the departure by itself, so both lists are awaited before either
  // is checked.
  ASSERT_TRUE(RunUntil([&] { return b.net->PlayerList().size() == 2 && d.net->PlayerList().size() == 2; }));
  for (Peer* p : {&b, &d}) {
    EXPECT_EQ(p->net->roomHostActor(), 2) << p->net->nickname();
    EXPECT_EQ(p->events.lines.back(), "host B");
    // The order of the two events is checked too: first the departure, then the new host.
    EXPECT_EQ(p->events.lines[p->events.lines.size() - 2], "player left A");
  }
  EXPECT_TRUE(b.net->IsRoomHost());
  EXPECT_FALSE(d.net->IsRoomHost());

  // From its next check on, only the new host's host-only operations go through.
  EXPECT_FALSE(d.net->SetRoomOpen(false));
  EXPECT_TRUE(b.net->SetRoomOpen(false));
  // Numbers are not handed out again when players leave: D is still actor 4 although just two
  // players remain.
  EXPECT_TRUE(b.net->RemovePlayer(4));
  ASSERT_TRUE(RunUntil([&] { return !d.net->InRoom(); }));
  EXPECT_EQ(d.events.lines.back(), "left " + std::to_string(int(LeftRoomCause::Removed)));
  EXPECT_FALSE(b.net->CurrentRoom()->open);
}

TEST_F(NetworkTest, PropertiesReachEveryPeerAndOnlyTheirOwnerWritesThem) {
  Peer& a = Connected("A");
  Peer& b = Connected("B");
  b.net->SetLocalPlayerProperties({{"playerselectionmodel", int32_t{70}}});  // before any room
  MakeRoom({&a, &b});
  // B set this while in no room, so the value must have travelled with its join for A to find it
  // without another send.
  EXPECT_EQ(*a.net->FindPlayer(2)->Find("playerselectionmodel"), Value(int32_t{70}));

  b.net->SetNickname("Bee");  // a nickname clash resolved in the room
  ASSERT_TRUE(RunUntil([&] { return a.net->FindPlayer(2)->nickname == "Bee"; }));

  b.net->SetLocalPlayerProperties({{"isPlayerReady", true}});
  EXPECT_EQ(*b.net->LocalPlayer()->Find("isPlayerReady"), Value(true));  // read back at once
  ASSERT_TRUE(RunUntil([&] { return a.events.Has("properties Bee isPlayerReady"); }));
  // The writer gets the change event as well, although it could already read the value back.
  EXPECT_TRUE(b.events.Has("properties Bee isPlayerReady"));

  // The facade refuses another player's table...
  EXPECT_FALSE(b.net->SetPlayerProperties(1, {{"isPlayerReady", false}}));
  EXPECT_TRUE(b.Logged("only a player writes its own"));
  // ...and so does the service, whatever a modified client sends.
  ByteBuffer forged;
  // Encoding the message by hand goes round the facade's check. It is injected on connection 2,
  // which is B's, while the message names actor 1, so the service has to compare the two.
  ASSERT_TRUE(Codec::Encode(ClientMessage{SetPlayerProperties{1, {{"isPlayerReady", false}}}}, forged));
  hub.InjectToServer(2, forged);
  // A fixed time is used because success here means that nothing happens, which leaves no
  // condition to wait for.
  Run(0.2f);
  EXPECT_EQ(a.net->LocalPlayer()->Find("isPlayerReady"), nullptr);
  EXPECT_FALSE(a.events.Has("properties A isPlayerReady"));
  bool refused = false;
  for (auto& l : serviceLog) refused |= l.find("writing the properties of actor 1") != std::string::npos;
  EXPECT_TRUE(refused);
}

TEST_F(NetworkTest, APeerThatVanishesLeavesTheRoomForTheOthers) {
  Peer& a = Connected("A");
  Peer& b = Connected("B");
  MakeRoom({&a, &b});
  b.net->Instantiate("Player", {1, 0, 0}, {});
  ASSERT_TRUE(RunUntil([&] { return a.Players().size() == 1; }));

  // Drop takes a connection number, not an actor number. B connected second, so both happen to be
  // 2.
  hub.Drop(2);
  ASSERT_TRUE(RunUntil([&] { return !b.net->IsConnected(); }));
  EXPECT_EQ(b.events.lines[b.events.lines.size() - 2], "left " + std::to_string(int(LeftRoomCause::ConnectionLost)));
  EXPECT_EQ(b.events.lines.back(), "disconnected Timeout");
  ASSERT_TRUE(RunUntil([&] { return a.net->PlayerList().size() == 1; }));
  // The wait above covers just the player list; these frames let the removal of the object follow.
  Run(0.05f);
  EXPECT_TRUE(a.Players().empty());  // its player object left with it
}

TEST_F(NetworkTest, OfflineModeIsALocalRoomWithThisPeerAsHost) {
  Peer& p = AddPeer("Solo");
  ASSERT_TRUE(p.net->SetOfflineMode(true));
  EXPECT_TRUE(p.net->IsConnectedAndReady());
  EXPECT_TRUE(p.net->CreateRoom("offlineplayer123"));
  ASSERT_TRUE(RunUntil([&] { return p.net->InRoom(); }));
  EXPECT_TRUE(p.net->IsRoomHost());
  EXPECT_TRUE(p.net->CurrentRoom()->offline);
  EXPECT_EQ(p.events.lines, std::vector<std::string>{"joined"});  // no "connected": there is no connection
  EXPECT_EQ(hub.server().connectionCount(), 0u);

  p.net->LoadLevel("Garage");
  ASSERT_TRUE(RunUntil([&] { return p.scene() == "Garage"; }));
  GameObject* me = p.net->Instantiate("Player", {}, {});
  ASSERT_NE(me, nullptr);
  EXPECT_TRUE(me->GetComponent<NetworkView>()->isMine());
  me->GetComponent<NetworkView>()->Rpc("OpenLock", RpcTarget::All, "red");
  EXPECT_EQ(me->GetComponent<PlayerRayStandIn>()->calls, std::vector<std::string>{"OpenLock red"});
  // If the call were also sent back to its sender, the second run would show up in these frames.
  Run(0.2f);
  EXPECT_EQ(me->GetComponent<PlayerRayStandIn>()->calls.size(), 1u);

  // Back in the menu the game connects again; that leaves offline mode.
  EXPECT_TRUE(p.net->ConnectUsingSettings());
  // The mode is off as soon as the call returns, before the connection is established.
  EXPECT_FALSE(p.net->offlineMode());
  ASSERT_TRUE(RunUntil([&] { return p.net->IsConnected(); }));
}

}  // namespace
}  // namespace hb::net::testing
