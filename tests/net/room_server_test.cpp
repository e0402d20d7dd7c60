// The shared room logic, driven directly with messages: what each client would receive.
#include <gtest/gtest.h>

#include <map>

#include "net/room/RoomServer.h"

namespace hb::net {
namespace {

// Drives a RoomServer with plain messages and checks what each connection would be sent back. The
// server delivers through a sink that files messages by recipient, in order, and notes which
// connections it was told to close. Tests act through OnConnected, OnMessage and OnDisconnected,
// then read the inboxes, the log or the room itself. Reading an inbox empties it, so a test first
// discards the traffic of its own setup and then looks at the step under test. Actor numbers
// follow the order of joining, the creator being 1, and many expected values rest on that.
struct RecordingSink : ServerSink {
  std::map<ConnectionId, std::vector<ServerMessage>> inbox;
  std::vector<ConnectionId> closed;
  void Deliver(std::span<const ConnectionId> to, const ServerMessage& msg) override {
    for (ConnectionId id : to) inbox[id].push_back(msg);
  }
  void Close(ConnectionId id) override { closed.push_back(id); }
};

class RoomServerTest : public ::testing::Test {
 protected:
  // The sink and the log stand before the server, which delivers into one and logs into the other.
  // Members are built in this order and destroyed in reverse, so both outlive the server.
  RecordingSink sink;
  std::vector<std::string> log;
  RoomServer server{sink, {}, [this](const std::string& line) { log.push_back(line); }};
  ConnectionId nextId = 1;

  // Goes through the handshake and throws its replies away, so the caller starts with an empty
  // inbox. Ids count up and are not reused, which makes nextId - 1 the newest connection.
  ConnectionId Connect(const std::string& nickname) {
    ConnectionId id = nextId++;
    server.OnConnected(id);
    server.OnMessage(id, Hello{kProtocolVersion, nickname});
    Take(id);
    return id;
  }
  // The reply to the create is discarded. In a new room the creator is actor 1 and the host.
  ConnectionId Creator(const std::string& room, RoomOptions options = {}) {
    ConnectionId id = Connect("host-of-" + room);
    server.OnMessage(id, CreateRoom{room, options});
    Take(id);
    return id;
  }
  // Unlike Connect and Creator, this leaves the answer in the inbox, so the caller can read the
  // JoinedRoom or the OperationFailed.
  ConnectionId Joiner(const std::string& room, const std::string& nickname = "guest") {
    ConnectionId id = Connect(nickname);
    server.OnMessage(id, JoinRoom{room});
    return id;
  }
  // An id that was sent nothing gets an empty list, because the map lookup creates the entry.
  std::vector<ServerMessage> Take(ConnectionId id) {
    std::vector<ServerMessage> got = std::move(sink.inbox[id]);
    // A moved-from vector is valid but its content is unspecified, so it is cleared before new
    // messages are added.
    sink.inbox[id].clear();
    return got;
  }
  // Empties the whole inbox and drops messages of other types. To check two types from the same
  // step, use Take once and sort them out by hand.
  template <typename T>
  std::vector<T> TakeOf(ConnectionId id) {
    std::vector<T> out;
    for (auto& m : Take(id))
      if (auto* t = std::get_if<T>(&m)) out.push_back(*t);
    return out;
  }
  void TakeAll() {
    for (auto& [id, list] : sink.inbox) list.clear();
  }
  // Searches every line since the start of the test, as the log is not cleared between steps.
  bool Logged(const std::string& fragment) const {
    for (auto& l : log)
      if (l.find(fragment) != std::string::npos) return true;
    return false;
  }
  // The order of the parameters differs from that of the fields, so that tests can leave out the
  // view and scene. The scene is the sequence number the sender believes the room is at, 0 until
  // the first scene change.
  static RpcCall Call(const std::string& method, RpcTarget target, Args args = {}, uint32_t view = 1, uint32_t scene = 0) {
    return {view, scene, target, method, std::move(args)};
  }
};

TEST_F(RoomServerTest, HostHandsOverToTheLowestRemainingActor) {
  ConnectionId a = Creator("100000");
  ConnectionId b = Joiner("100000", "b");
  ConnectionId c = Joiner("100000", "c");
  ConnectionId d = Joiner("100000", "d");
  TakeAll();

  // A lost connection takes the place of a LeaveRoom here, so the handover is checked for both
  // ways of going: this one and the two leaves below.
  server.OnDisconnected(a);  // the host vanishes
  for (ConnectionId id : {b, c, d}) {
    auto left = TakeOf<PlayerLeft>(id);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].actor, 1);
    EXPECT_EQ(left[0].newHost, 2);
  }
  server.OnMessage(c, LeaveRoom{});  // not the host: the host stays
  EXPECT_EQ(TakeOf<PlayerLeft>(b)[0].newHost, 2);
  TakeAll();
  server.OnMessage(b, LeaveRoom{});
  // Actors 1, 3 and 2 have gone in that order, so 4 is the lowest one left.
  EXPECT_EQ(TakeOf<PlayerLeft>(d)[0].newHost, 4);

  // A later joiner gets a fresh actor number and sees who the host is.
  ConnectionId e = Joiner("100000", "e");
  auto joined = TakeOf<JoinedRoom>(e);
  ASSERT_EQ(joined.size(), 1u);
  // Numbers 1 to 3 are free by now, yet the joiner gets 5. Numbers are not handed out again within
  // a room, so one still held by a client cannot come to mean someone else.
  EXPECT_EQ(joined[0].localActor, 5);
  // The list includes the joiner itself, after the host.
  ASSERT_EQ(joined[0].players.size(), 2u);
  EXPECT_TRUE(joined[0].players[0].isHost);
  EXPECT_EQ(joined[0].players[0].actor, 4);
  EXPECT_FALSE(joined[0].players[1].isHost);
}

TEST_F(RoomServerTest, JoinFailuresCarryTheirCodes) {
  // The options are the player limit, whether the room is listed, and whether it is open. Here the
  // creator and one joiner fill both seats.
  Creator("full", {2, true, true});
  Joiner("full");
  Creator("closed", {4, true, false});
  Creator("closedfull", {1, true, false});
  struct Case {
    std::string room;
    int32_t code;
  };
  // The codes are spelled out as numbers, so changing the constants on the server side fails here.
  // The last room is both closed and full and answers 32764, the code for closed: that check wins
  // over the one for full, 32765.
  for (const Case& k : {Case{"nosuch", 32758}, Case{"full", 32765}, Case{"closed", 32764}, Case{"closedfull", 32764}}) {
    ConnectionId id = Joiner(k.room);
    auto failed = TakeOf<OperationFailed>(id);
    ASSERT_EQ(failed.size(), 1u) << k.room;
    EXPECT_EQ(failed[0].operation, RoomOperation::Join);
    EXPECT_EQ(failed[0].code, k.code) << k.room;
    EXPECT_FALSE(failed[0].message.empty());
    // A refused join leaves the connection outside any room.
    EXPECT_EQ(server.RoomOf(id), nullptr);
  }
}

TEST_F(RoomServerTest, CreateFailsForATakenNameOrBadOptions) {
  Creator("123456");
  ConnectionId other = Connect("other");
  server.OnMessage(other, CreateRoom{"123456", {}});
  auto failed = TakeOf<OperationFailed>(other);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].operation, RoomOperation::Create);
  EXPECT_EQ(failed[0].code, error_code::kRoomNameTaken);
  // The failed create must not put the second client into the existing room.
  EXPECT_EQ(server.FindRoom("123456")->members().size(), 1u);

  // Both values lie just outside the accepted limits: rooms for 1 and for 4 players are created
  // elsewhere in these tests.
  for (uint8_t maxPlayers : {uint8_t{0}, uint8_t{5}}) {
    server.OnMessage(other, CreateRoom{"654321", {maxPlayers, true, true}});
    EXPECT_EQ(TakeOf<OperationFailed>(other).at(0).code, error_code::kInvalidRequest);
  }
  server.OnMessage(other, CreateRoom{"", {}});
  EXPECT_EQ(TakeOf<OperationFailed>(other).at(0).code, error_code::kInvalidRequest);
}

TEST_F(RoomServerTest, RandomJoinSkipsFullClosedAndUnlistedRooms) {
  // Each of the three rooms fails exactly one condition, so a random join that ignored one of them
  // would land in that room.
  Creator("unlisted", {4, false, true});
  Creator("closed", {4, true, false});
  Creator("full", {1, true, true});
  ConnectionId seeker = Connect("seeker");
  server.OnMessage(seeker, JoinRandomRoom{});
  auto failed = TakeOf<OperationFailed>(seeker);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].operation, RoomOperation::JoinRandom);

  Creator("open", {4, true, true});
  // With four seats and the creator in one, three random joins fit, and each has to find the one
  // room that qualifies.
  for (int i = 0; i < 3; ++i) {
    ConnectionId id = Connect("s" + std::to_string(i));
    server.OnMessage(id, JoinRandomRoom{});
    auto joined = TakeOf<JoinedRoom>(id);
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(joined[0].room.name, "open");
  }
  // "open" is full now (creator + 3).
  server.OnMessage(seeker, JoinRandomRoom{});
  EXPECT_EQ(TakeOf<OperationFailed>(seeker).size(), 1u);
  // An unlisted room is still joined by its name.
  server.OnMessage(seeker, JoinRoom{"unlisted"});
  EXPECT_EQ(TakeOf<JoinedRoom>(seeker).size(), 1u);
}

TEST_F(RoomServerTest, LateJoinerGetsStoredMessagesInOrderAfterTheRoomAndBeforeLiveTraffic) {
  ConnectionId a = Creator("r");
  ConnectionId b = Joiner("r", "b");
  // View ids belong to actors: 1001 is in the range of actor 1 and 2001 in that of actor 2.
  server.OnMessage(a, SpawnRequest{1001, 0, "Player", {1, 2, 3}, {}});
  server.OnMessage(a, Call("CharacterModelRpc", RpcTarget::AllBuffered, {int32_t{7}}, 1001));
  server.OnMessage(b, SpawnRequest{2001, 0, "Player", {}, {}});
  server.OnMessage(b, Call("TakeAxeRPC", RpcTarget::AllBuffered, {}, 2001));
  server.OnMessage(a, Call("OpenLock", RpcTarget::All, {std::string("red")}, 1001));  // not kept
  server.OnMessage(a, Call("UpdateConnectedPlayerCount", RpcTarget::AllBuffered, {}, 1001));
  server.OnMessage(b, LeaveRoom{});  // b's spawn and call leave with b
  TakeAll();

  ConnectionId c = Joiner("r", "c");
  server.OnMessage(a, Call("OpenLock", RpcTarget::All, {std::string("blue")}, 1001));  // live
  auto got = Take(c);
  // The five are the room, a's spawn, a's two kept calls and the live call. The red OpenLock was
  // not buffered, and what b had stored went when b left.
  ASSERT_EQ(got.size(), 5u);
  auto& joined = std::get<JoinedRoom>(got[0]);
  EXPECT_EQ(joined.players.size(), 2u);
  EXPECT_EQ(std::get<RelayedSpawn>(got[1]).spawn.viewId, 1001u);
  EXPECT_EQ(std::get<RelayedSpawn>(got[1]).owner, 1);
  EXPECT_EQ(std::get<RelayedRpc>(got[2]).call.method, "CharacterModelRpc");
  EXPECT_EQ(std::get<RelayedRpc>(got[3]).call.method, "UpdateConnectedPlayerCount");
  EXPECT_EQ(std::get<RelayedRpc>(got[4]).call.args.at(0), Value(std::string("blue")));
}

// What rooms keep for late joiners is bounded by bytes, per room and for all rooms together,
// and a leaver's share comes back.
TEST(RoomServerStore, KeptBytesStayWithinTheRoomsLimitAndTheSharedBudget) {
  RecordingSink sink;
  std::vector<std::string> log;
  RoomServerOptions options;
  // The limits are chosen so that each one bites in turn: room a fills its own 10 KB, and room b
  // then runs into the shared 16 KB first.
  options.maxStoredBytesPerRoom = 10 * 1024;
  // The test keeps its own pointer to the budget, so it can read the total in use after the rooms
  // are gone.
  options.storeBudget = std::make_shared<StoreBudget>(16 * 1024);
  RoomServer server(sink, options, [&](const std::string& line) { log.push_back(line); });
  ConnectionId next = 1;
  auto connect = [&](const std::string& room, bool create) {
    ConnectionId id = next++;
    server.OnConnected(id);
    server.OnMessage(id, Hello{kProtocolVersion, "p" + std::to_string(id)});
    if (create) server.OnMessage(id, CreateRoom{room, {}});
    else server.OnMessage(id, JoinRoom{room});
    return id;
  };
  // Takes the sender's actor number from the last member, so the sender has to be the newest one
  // in its room when this is called. The view id is built from that number, to fall in the
  // sender's own range.
  auto buffered = [&](ConnectionId from, int i) {
    const int32_t actor = server.RoomOf(from)->members().back().actor;
    const uint32_t view = static_cast<uint32_t>(actor) * kViewIdsPerActor + 1;
    server.OnMessage(from, RpcCall{view, 0, RpcTarget::AllBuffered, "ShowText", {std::string(1000, 'a'), int32_t{i}}});
  };
  // Measures the store from outside, by joining late and counting the replayed calls. The visitor
  // leaves again, which frees its seat and makes the room's creator the last member once more, as
  // buffered needs.
  auto keptFor = [&](const std::string& room) {
    ConnectionId late = connect(room, false);
    size_t n = 0;
    for (const ServerMessage& m : sink.inbox[late]) n += std::holds_alternative<RelayedRpc>(m) ? 1 : 0;
    server.OnMessage(late, LeaveRoom{});
    return n;
  };

  ConnectionId a = connect("a", true);
  for (int i = 0; i < 30; ++i) buffered(a, i);
  // Ten calls make 10,200 of the 10,240 bytes; an eleventh would make 11,220.
  EXPECT_EQ(keptFor("a"), 10u);  // 1,020 bytes each: ten fit in 10 KB
  EXPECT_LE(server.FindRoom("a")->storedBytes(), 10u * 1024);
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
    return l.find("Room a keeps no more (10240 bytes kept)") != std::string::npos;
  }));

  ConnectionId b = connect("b", true);
  for (int i = 0; i < 30; ++i) buffered(b, i);
  // Room a holds 10,200 of the 16,384 bytes, which leaves 6,184. Six calls take 6,120, and a
  // seventh would need 7,140.
  EXPECT_EQ(keptFor("b"), 6u);  // what the budget had left after room a
  EXPECT_LE(options.storeBudget->used(), 16u * 1024);
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
    return l.find("the 16384 bytes all rooms may keep") != std::string::npos;
  }));

  server.OnDisconnected(a);  // room a closes; its bytes go back
  // Room b still has its six calls, so four more bring it to 10,200 bytes. Now its own limit stops
  // it and not the budget.
  for (int i = 0; i < 30; ++i) buffered(b, i);
  EXPECT_EQ(keptFor("b"), 10u);
  server.OnDisconnected(b);
  // Everything taken from the budget has to come back when the last room closes; a remainder would
  // shrink what later rooms may keep.
  EXPECT_EQ(options.storeBudget->used(), 0u);
}

TEST_F(RoomServerTest, RelayedMessagesCarryTheRealSenderAndSkipIt) {
  ConnectionId a = Creator("r");
  ConnectionId b = Joiner("r");
  TakeAll();
  server.OnMessage(b, Call("AddKeyRPC", RpcTarget::All, {int32_t{4}}));
  EXPECT_TRUE(Take(b).empty());  // the sender ran its own call already
  auto relayed = TakeOf<RelayedRpc>(a);
  ASSERT_EQ(relayed.size(), 1u);
  // The call has no field for its sender. The 2 comes from the connection it arrived on, so a
  // client cannot speak for another actor.
  EXPECT_EQ(relayed[0].sender, 2);

  server.OnMessage(b, StateUpdate{2001, 0, 1, true, {1, 0, 0}, {}, false, {}});
  EXPECT_EQ(TakeOf<RelayedState>(a).at(0).sender, 2);
}

// Calls that several peers may send at once come back to their sender too, so that every peer,
// the senders included, runs them in the one order the relay gave them.
TEST_F(RoomServerTest, CallsThroughTheRelayComeBackToTheirSenderInTheRelaysOrder) {
  ConnectionId a = Creator("r");
  ConnectionId b = Joiner("r");
  TakeAll();
  // The sender of the first call is actor 2, so the expected order differs from the order of actor
  // numbers.
  server.OnMessage(b, Call("FollowPlayerRPC", RpcTarget::AllViaServer, {std::string("Ann")}));
  server.OnMessage(a, Call("FollowPlayerRPC", RpcTarget::AllViaServer, {std::string("Bob")}));
  // Both inboxes must hold the same two calls in the same order. With RpcTarget::All each sender
  // would miss its own.
  for (ConnectionId c : {a, b}) {
    auto got = TakeOf<RelayedRpc>(c);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].sender, 2);
    EXPECT_EQ(got[0].call.args.at(0), Value(std::string("Ann")));
    EXPECT_EQ(got[1].sender, 1);
  }
}

TEST_F(RoomServerTest, OnlyTheOwnerWritesItsProperties) {
  ConnectionId a = Creator("r");
  ConnectionId b = Joiner("r");
  TakeAll();
  // This client is actor 2 and names actor 1, so the write is refused, logged and neither stored
  // nor relayed.
  server.OnMessage(b, SetPlayerProperties{1, {{"isPlayerReady", false}}});
  EXPECT_TRUE(Take(a).empty());
  EXPECT_TRUE(Logged("writing the properties of actor 1"));
  EXPECT_TRUE(server.FindRoom("r")->FindActor(1)->properties.empty());

  server.OnMessage(b, SetPlayerProperties{2, {{"isPlayerReady", true}, {"playerselectionmodel", int32_t{5}}}});
  server.OnMessage(b, SetPlayerProperties{2, {{"isPlayerReady", true}, {"playerselectionmodel", int32_t{9}}}});
  // The writer gets its own updates too, unlike a call to RpcTarget::All.
  for (ConnectionId id : {a, b}) {
    auto updates = TakeOf<PropertiesUpdated>(id);
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[0].changed.size(), 2u);
    ASSERT_EQ(updates[1].changed.size(), 1u);  // only the key whose value changed
    EXPECT_EQ(updates[1].changed[0], (Property{"playerselectionmodel", int32_t{9}}));
  }
  server.OnMessage(b, SetPlayerProperties{2, {{"isPlayerReady", true}}});
  EXPECT_TRUE(Take(a).empty());  // nothing changed, nothing to tell
}

TEST_F(RoomServerTest, PropertiesWrittenOutsideARoomGoWithThePlayer) {
  ConnectionId a = Connect("a");
  // Outside a room there is no actor number yet, and 0 stands for the player itself. Any other
  // number, such as the 2 below, is refused.
  server.OnMessage(a, SetPlayerProperties{0, {{"playerselectionmodel", int32_t{70}}}});
  server.OnMessage(a, SetPlayerProperties{2, {{"isPlayerReady", true}}});  // names another actor
  EXPECT_TRUE(Logged("writing the properties of actor 2"));
  server.OnMessage(a, CreateRoom{"r", {}});
  // Once in the room the player names itself by its actor number, 1 as the creator.
  server.OnMessage(a, SetPlayerProperties{1, {{"isPlayerReady", true}}});
  server.OnMessage(a, LeaveRoom{});
  Take(a);

  Creator("s");
  ConnectionId b = Joiner("s");
  (void)b;
  // The player was actor 1 in the first room and is the third to enter this one. Its properties
  // still come along, both those written before the first room and those written in it, so they
  // belong to the connection and not to the actor.
  server.OnMessage(a, JoinRoom{"s"});
  auto joined = TakeOf<JoinedRoom>(a);
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_EQ(joined[0].players.back().properties,
            (PropertyList{{"playerselectionmodel", int32_t{70}}, {"isPlayerReady", true}}));
}

TEST_F(RoomServerTest, PropertyTablesStayWithinTheirLimits) {
  ConnectionId a = Creator("r");
  PropertyList big;
  // Five values of 1,000 characters go over the limit together. The write is refused as a whole:
  // not even the first properties are passed on.
  for (int i = 0; i < 5; ++i) big.push_back({"k" + std::to_string(i), std::string(1000, 'v')});
  server.OnMessage(a, SetPlayerProperties{1, big});
  EXPECT_TRUE(Take(a).empty());
  EXPECT_TRUE(Logged("player properties too large"));
}

TEST_F(RoomServerTest, SceneChangeByTheHostDropsStoredSpawnsAndCalls) {
  ConnectionId a = Creator("r");
  ConnectionId b = Joiner("r");
  server.OnMessage(a, SpawnRequest{1001, 0, "Player", {}, {}});
  server.OnMessage(a, Call("TakeRevolverRPC", RpcTarget::AllBuffered, {}, 1001));
  server.OnMessage(b, LoadScene{1, "Garage"});  // not the host: refused
  EXPECT_TRUE(Logged("a scene change (not the room host)"));
  // The refused change must leave the stored spawn and call alone.
  EXPECT_EQ(server.FindRoom("r")->stored().size(), 2u);
  TakeAll();

  server.OnMessage(a, LoadScene{-1, "SchoolSun"});
  for (ConnectionId id : {a, b}) {  // the host gets it too, as confirmation
    auto changed = TakeOf<SceneChanged>(id);
    ASSERT_EQ(changed.size(), 1u);
    // The sequence number starts at 0 and goes up with the change. Messages carry it so that the
    // server can tell which scene they were made in.
    EXPECT_EQ(changed[0].sceneSeq, 1u);
    EXPECT_EQ(changed[0].sceneName, "SchoolSun");
  }
  EXPECT_TRUE(server.FindRoom("r")->stored().empty());

  // A call made in the old scene that arrives after the change is dropped, not relayed.
  server.OnMessage(b, Call("TakeAxeRPC", RpcTarget::AllBuffered, {}, 2001, 0));
  EXPECT_TRUE(Take(a).empty());
  EXPECT_TRUE(server.FindRoom("r")->stored().empty());
  // The same call marked with the current scene, 1, is relayed and stored again.
  server.OnMessage(b, Call("TakeAxeRPC", RpcTarget::AllBuffered, {}, 2001, 1));
  EXPECT_EQ(TakeOf<RelayedRpc>(a).size(), 1u);

  ConnectionId c = Joiner("r");
  auto got = Take(c);
  // Just the room and the one call from the new scene arrive. A spawn or call left over from the
  // old scene would show up here as an extra message.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(std::get<JoinedRoom>(got[0]).room.sceneSeq, 1u);
  EXPECT_EQ(std::get<JoinedRoom>(got[0]).room.sceneName, "SchoolSun");
  EXPECT_EQ(std::get<RelayedRpc>(got[1]).call.method, "TakeAxeRPC");
}

TEST_F(RoomServerTest, OnlyTheHostRemovesPlayersAndSetsFlags) {
  ConnectionId a = Creator("r");
  ConnectionId b = Joiner("r");
  ConnectionId c = Joiner("r");
  TakeAll();
  server.OnMessage(b, RemovePlayer{3});
  server.OnMessage(b, SetRoomFlags{false, false});
  // The refused removal and flags produce no message to the third player, who would otherwise be
  // told of its own removal.
  EXPECT_TRUE(Take(c).empty());
  EXPECT_TRUE(server.FindRoom("r")->options().open);

  server.OnMessage(a, SetRoomFlags{false, false});
  EXPECT_EQ(TakeOf<RoomFlagsChanged>(b).at(0), (RoomFlagsChanged{false, false}));
  // The removed player and those who stay get different messages: LeftRoom with its cause for the
  // one, PlayerLeft for the others.
  server.OnMessage(a, RemovePlayer{3});
  EXPECT_EQ(TakeOf<LeftRoom>(c).at(0).cause, LeaveCause::Removed);
  EXPECT_EQ(server.RoomOf(c), nullptr);
  EXPECT_EQ(TakeOf<PlayerLeft>(b).at(0).actor, 3);
  // Removed, not disconnected: the client may join elsewhere.
  server.OnMessage(c, CreateRoom{"s", {}});
  EXPECT_EQ(TakeOf<JoinedRoom>(c).size(), 1u);
}

TEST_F(RoomServerTest, ARemovedPlayerCannotComeBackWhileTheRoomExists) {
  ConnectionId a = Creator("r", {4, true, true});
  ConnectionId b = Joiner("r");
  ConnectionId c = Joiner("r");
  TakeAll();
  server.OnMessage(a, RemovePlayer{3});
  TakeAll();

  server.OnMessage(c, JoinRoom{"r"});
  auto failed = TakeOf<OperationFailed>(c);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].code, error_code::kRemovedFromRoom);
  EXPECT_EQ(failed[0].message, "You are no longer in the room.");
  // The room is open, listed and has two of its four seats free, so the ban is what keeps the
  // random join from matching it.
  server.OnMessage(c, JoinRandomRoom{});
  EXPECT_EQ(TakeOf<OperationFailed>(c).at(0).code, error_code::kNoMatchFound);
  EXPECT_TRUE(Take(b).empty());
  // Another connection is someone else; and once the room is gone, so is what it remembered.
  EXPECT_EQ(TakeOf<JoinedRoom>(Joiner("r")).size(), 1u);
  // nextId - 1 is the guest who joined in the check above. It has to leave as well, since the room
  // closes, and forgets whom it removed, when its last member goes.
  for (ConnectionId id : {a, b, nextId - 1}) server.OnMessage(id, LeaveRoom{});
  ASSERT_EQ(server.FindRoom("r"), nullptr);
  server.OnMessage(c, CreateRoom{"r", {}});
  EXPECT_EQ(TakeOf<JoinedRoom>(c).size(), 1u);
}

TEST_F(RoomServerTest, ASpawnOutsideTheSpawnersViewRangeIsRefused) {
  ConnectionId a = Creator("r");
  ConnectionId b = Joiner("r");
  TakeAll();
  // For actor 2 these are an id from the range of actor 1, one below all ranges, and 2000, the
  // edge just before the first id accepted here, 2001.
  for (uint32_t view : {1001u, 5u, 2000u}) server.OnMessage(b, SpawnRequest{view, 0, "Player", {}, {}});
  EXPECT_TRUE(Take(a).empty());
  server.OnMessage(b, SpawnRequest{2001, 0, "Player", {}, {}});
  EXPECT_EQ(TakeOf<RelayedSpawn>(a).size(), 1u);
}

TEST_F(RoomServerTest, HandshakeIsRequiredAndVersionChecked) {
  ConnectionId old = nextId++;
  server.OnConnected(old);
  server.OnMessage(old, Hello{uint16_t(kProtocolVersion + 1), "old"});
  auto got = TakeOf<Disconnected>(old);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].cause, DisconnectCause::ProtocolMismatch);
  // The client is told the cause and then closed by the server, without a disconnect from its
  // side.
  EXPECT_EQ(sink.closed, std::vector<ConnectionId>{old});

  ConnectionId rude = nextId++;
  server.OnConnected(rude);
  // A request before any Hello ends the connection and creates no room.
  server.OnMessage(rude, CreateRoom{"x", {}});
  EXPECT_EQ(TakeOf<Disconnected>(rude).at(0).cause, DisconnectCause::Refused);
  EXPECT_EQ(server.roomCount(), 0u);
  // Both refused connections are forgotten although the test never calls OnDisconnected for them.
  EXPECT_EQ(server.connectionCount(), 0u);
}

TEST_F(RoomServerTest, EmptyRoomsCloseAndNicknamesReachEveryone) {
  ConnectionId a = Creator("r");
  ConnectionId b = Joiner("r");
  TakeAll();
  server.OnMessage(b, SetNickname{"bee"});
  EXPECT_EQ(TakeOf<NicknameChanged>(a).at(0), (NicknameChanged{2, "bee"}));
  server.OnMessage(a, Ping{5});
  EXPECT_EQ(TakeOf<Pong>(a).at(0).stamp, 5u);
  // The room outlives its creator while b is still inside; the second disconnect is the one that
  // closes it.
  server.OnDisconnected(a);
  server.OnDisconnected(b);
  EXPECT_EQ(server.roomCount(), 0u);
  EXPECT_TRUE(Logged("Room r closed"));
}

}  // namespace
}  // namespace hb::net
