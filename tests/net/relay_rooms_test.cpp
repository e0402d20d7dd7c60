// Rooms through the real hollowbell-relay: several clients over ENet on 127.0.0.1.
#include "net/relay_harness.h"

namespace hb::net {
namespace {

using relay_test::Client;
using relay_test::Group;
using relay_test::RelayProcess;

// Each test gets its own relay process and its own clients, because gtest builds a new fixture per
// test. Room codes therefore need to be unique only within one test.
class RelayRooms : public ::testing::Test {
 protected:
  // Short enough that the vanished client is dropped soon, long enough that a client of a
  // test process the busy machine leaves unscheduled for a while is not.
  void SetUp() override { ASSERT_TRUE(relay_test::Started(relay_, {"--timeout-ms", "4000"})); }
  void TearDown() override {
    // The clients go first, while the relay still runs to see them leave; only then is it told to
    // stop.
    group_.Clear();
    // A clean exit on SIGTERM; under the sanitizer build a leak would make this non-zero.
    EXPECT_EQ(relay_.Stop(), 0) << relay_.Log();
  }

  /// Clients connected (handshake done).
  std::vector<Client*> Connect(std::initializer_list<const char*> names) {
    std::vector<Client*> out;
    // The address of each client is kept while more are added, so Group must not move its clients
    // when it grows.
    for (const char* n : names) out.push_back(&group_.Add(relay_.endpoint(), n));
    EXPECT_TRUE(group_.WaitConnected());
    return out;
  }

  // The single int32 argument serves as a tag: tests number their calls with it and read the
  // numbers back through CallArgs() to check order and completeness.
  static RpcCall Call(const std::string& method, int32_t arg, RpcTarget target = RpcTarget::All) {
    return RpcCall{7, 0, target, method, {arg}};
  }

  RelayProcess relay_;
  Group group_;
};

TEST_F(RelayRooms, PrivateRoomIsJoinedByItsCodeAndHiddenFromRandomJoin) {
  auto c = Connect({"Alice", "Bob", "Carol"});
  // The false makes the room unlisted. It has four places and is open, so the random join below
  // can fail only because the room is hidden, not because it is full or closed.
  ASSERT_TRUE(group_.Create(*c[0], "482913", RoomOptions{4, false, true}));
  EXPECT_EQ(c[0]->Last<Connected>()->region, "local");

  c[2]->Send(JoinRandomRoom{});
  ASSERT_TRUE(group_.Wait([&] { return c[2]->Last<OperationFailed>().has_value(); }));
  EXPECT_EQ(c[2]->Last<OperationFailed>()->code, error_code::kNoMatchFound);

  ASSERT_TRUE(group_.Join(*c[1], "482913"));
  const JoinedRoom joined = *c[1]->Last<JoinedRoom>();
  EXPECT_EQ(joined.room.name, "482913");
  // The joiner's list already includes the joiner, after the host who was there first.
  ASSERT_EQ(joined.players.size(), 2u);
  EXPECT_EQ(joined.players[0].nickname, "Alice");
  EXPECT_TRUE(joined.players[0].isHost);
  EXPECT_EQ(joined.players[1].nickname, "Bob");
  // Alice's notice travels on another connection than Bob's JoinedRoom, so it may still be on its
  // way when Bob is in.
  ASSERT_TRUE(group_.Wait([&] { return c[0]->Last<PlayerEntered>().has_value(); }));
  EXPECT_EQ(c[0]->Last<PlayerEntered>()->player.nickname, "Bob");
}

TEST_F(RelayRooms, JoinRandomFindsAListedOpenRoom) {
  auto c = Connect({"Alice", "Bob"});
  // With no options given, a room is listed and open, which is what a random join needs.
  ASSERT_TRUE(group_.Create(*c[0], "100200"));
  c[1]->Send(JoinRandomRoom{});
  ASSERT_TRUE(group_.Wait([&] { return c[1]->Last<JoinedRoom>().has_value(); }));
  EXPECT_EQ(c[1]->Last<JoinedRoom>()->room.name, "100200");
}

TEST_F(RelayRooms, JoinFailuresCarryTheirCodes) {
  auto c = Connect({"Host", "Second", "Late", "Host2"});
  // Two places, taken by Host and Second, so Late's attempt finds the room full.
  ASSERT_TRUE(group_.Create(*c[0], "111111", RoomOptions{2, true, true}));
  ASSERT_TRUE(group_.Join(*c[1], "111111"));
  ASSERT_TRUE(group_.Create(*c[3], "222222"));
  // nullopt leaves the listed flag as it is; false closes the room. The wait matters because
  // messages from different clients have no fixed order: without it, Late's join could reach the
  // relay before the room is closed.
  c[3]->Send(SetRoomFlags{std::nullopt, false});
  ASSERT_TRUE(group_.Wait([&] { return c[3]->Last<RoomFlagsChanged>().has_value(); }));

  struct Case {
    const char* room;
    int32_t code;
  };
  for (Case k : {Case{"111111", error_code::kRoomFull}, Case{"222222", error_code::kRoomClosed},
                 Case{"999999", error_code::kNoSuchRoom}}) {
    SCOPED_TRACE(k.room);
    // Last() still holds the previous case's failure, so waiting for just any failure would pass
    // at once in the second round. Waiting for the count to go from 1 to 2 makes sure that the
    // checks read the new answer.
    const size_t before = c[2]->Count<OperationFailed>();
    c[2]->Send(JoinRoom{k.room});
    ASSERT_TRUE(group_.Wait([&] { return c[2]->Count<OperationFailed>() > before; }));
    EXPECT_EQ(c[2]->Last<OperationFailed>()->operation, RoomOperation::Join);
    EXPECT_EQ(c[2]->Last<OperationFailed>()->code, k.code);
  }
}

// The host leaves by request or by disconnecting; either way every remaining client learns the
// same new host, and that host's host-only requests now work.
TEST_F(RelayRooms, NextHostTakesOverOnEveryClient) {
  // All the rounds share one relay, so each uses its own room code and its own three clients,
  // which are removed at the end.
  for (bool byDisconnect : {false, true}) {
    SCOPED_TRACE(byDisconnect ? "host disconnects" : "host leaves");
    const std::string room = byDisconnect ? "300001" : "300002";
    Client& a = group_.Add(relay_.endpoint(), "A");
    Client& b = group_.Add(relay_.endpoint(), "B");
    Client& c = group_.Add(relay_.endpoint(), "C");
    ASSERT_TRUE(group_.WaitConnected());
    ASSERT_TRUE(group_.Create(a, room));
    ASSERT_TRUE(group_.Join(b, room));
    ASSERT_TRUE(group_.Join(c, room));
    // Kept before A goes, to compare with the actor that the others are told has left.
    const int32_t hostActor = a.actor;

    if (byDisconnect) {
      a.Close();
    } else {
      a.Send(LeaveRoom{});
    }
    ASSERT_TRUE(group_.Wait([&] { return b.Last<PlayerLeft>() && c.Last<PlayerLeft>(); }));
    for (Client* peer : {&b, &c}) {
      EXPECT_EQ(peer->Last<PlayerLeft>()->actor, hostActor);
      // B joined before C, so the host role passes to B, and both clients must name the same
      // actor.
      EXPECT_EQ(peer->Last<PlayerLeft>()->newHost, b.actor);
    }

    // The new host closes the room; the old host's rights are gone with it.
    b.Send(SetRoomFlags{false, std::nullopt});
    // The request sets only the listed flag and leaves the open flag alone. C hearing of the
    // change shows that the relay accepted it from B, who could not have made it as a guest.
    ASSERT_TRUE(group_.Wait([&] { return c.Last<RoomFlagsChanged>().has_value(); }));
    EXPECT_FALSE(c.Last<RoomFlagsChanged>()->listed);
    group_.Remove(a);
    group_.Remove(b);
    group_.Remove(c);
  }
}

TEST_F(RelayRooms, HostRemovesAPlayerAndOthersCannot) {
  auto c = Connect({"Host", "Guest", "Target"});
  ASSERT_TRUE(group_.Create(*c[0], "400400"));
  ASSERT_TRUE(group_.Join(*c[1], "400400"));
  ASSERT_TRUE(group_.Join(*c[2], "400400"));

  // A guest's removal is refused: nobody leaves.
  c[1]->Send(RemovePlayer{c[2]->actor});
  c[0]->Send(RemovePlayer{c[2]->actor});
  // The removed player gets LeftRoom and the others get PlayerLeft, on separate connections, so
  // both are awaited.
  ASSERT_TRUE(group_.Wait([&] { return c[2]->Last<LeftRoom>().has_value() && c[1]->Last<PlayerLeft>(); }));
  EXPECT_EQ(c[2]->Last<LeftRoom>()->cause, LeaveCause::Removed);
  EXPECT_EQ(c[1]->Last<PlayerLeft>()->actor, c[2]->actor);
  EXPECT_EQ(c[1]->Count<PlayerLeft>(), 1u);
  EXPECT_FALSE(c[2]->closed);  // removed from the room, still connected
  // One PlayerLeft alone does not tell which of the two requests removed the target; this log line
  // shows that the guest's was turned down.
  EXPECT_TRUE(relay_.LogContains("not the room host"));

  // The removed player asks to come back with the same code: refused with the removal's reason.
  c[2]->Send(JoinRoom{"400400"});
  ASSERT_TRUE(group_.Wait([&] { return c[2]->Last<OperationFailed>().has_value(); }));
  EXPECT_EQ(c[2]->Last<OperationFailed>()->code, error_code::kRemovedFromRoom);
  EXPECT_EQ(c[2]->Last<OperationFailed>()->message, "You are no longer in the room.");
  // The one JoinedRoom is from the first join; the refused return added none.
  EXPECT_EQ(c[2]->Count<JoinedRoom>(), 1u);
}

TEST_F(RelayRooms, BufferedCallsReachALateJoinerInOrderBeforeLiveTraffic) {
  auto c = Connect({"Host", "Early", "Late"});
  ASSERT_TRUE(group_.Create(*c[0], "500500"));
  ASSERT_TRUE(group_.Join(*c[1], "500500"));
  // Sends with false wait for the Flush() below. Stored and unstored calls alternate, so the relay
  // has to pick the buffered ones out of a mixed stream and still keep their order.
  for (int i = 0; i < 20; ++i) {
    c[0]->Send(Call("CharacterModelRpc", i, RpcTarget::AllBuffered), false);
    c[0]->Send(Call("ShootRpc", i), false);  // unbuffered: not for later joiners
  }
  c[1]->Send(Call("TakeAxeRPC", 100, RpcTarget::AllBuffered));
  c[0]->Flush();
  // Once Early has all 20, the relay has handled them, so they are stored before Late joins.
  ASSERT_TRUE(group_.Wait([&] { return c[1]->CallArgs("CharacterModelRpc").size() == 20; }));

  ASSERT_TRUE(group_.Join(*c[2], "500500"));
  // 999 lies outside 0 to 19, so a live call cannot be mistaken for one of the earlier ShootRpc
  // calls, which must not be replayed.
  c[0]->Send(Call("ShootRpc", 999));
  ASSERT_TRUE(group_.Wait([&] { return !c[2]->CallArgs("ShootRpc").empty(); }));

  std::vector<int32_t> expected;
  for (int i = 0; i < 20; ++i) expected.push_back(i);
  EXPECT_EQ(c[2]->CallArgs("CharacterModelRpc"), expected);
  EXPECT_EQ(c[2]->CallArgs("TakeAxeRPC"), std::vector<int32_t>{100});
  EXPECT_EQ(c[2]->CallArgs("ShootRpc"), std::vector<int32_t>{999});
  // Room first, then the stored calls, then live traffic.
  const auto& inbox = c[2]->inbox;
  // Gives the position of the first match, or inbox.size() when there is none. A missing
  // JoinedRoom or stored call would thus count as last and fail the comparisons below. Both
  // returns must be size_t for the lambda's return type to be deduced.
  auto firstIndex = [&](auto pred) {
    for (size_t i = 0; i < inbox.size(); ++i)
      if (pred(inbox[i])) return i;
    return inbox.size();
  };
  const size_t joined = firstIndex([](const ServerMessage& m) { return std::holds_alternative<JoinedRoom>(m); });
  const size_t firstStored = firstIndex([](const ServerMessage& m) { return std::holds_alternative<RelayedRpc>(m); });
  const size_t live = firstIndex([](const ServerMessage& m) {
    const auto* r = std::get_if<RelayedRpc>(&m);
    return r && r->call.method == "ShootRpc";
  });
  EXPECT_LT(joined, firstStored);
  EXPECT_LT(firstStored, live);
  // 20 CharacterModelRpc, 1 TakeAxeRPC and the 1 live ShootRpc; a replayed unbuffered call would
  // raise the count.
  EXPECT_EQ(c[2]->Count<RelayedRpc>(), 22u);
}

TEST_F(RelayRooms, OneSendersBurstOfTwoThousandCallsArrivesInOrder) {
  auto c = Connect({"Typist", "Reader1", "Reader2"});
  ASSERT_TRUE(group_.Create(*c[0], "600600"));
  ASSERT_TRUE(group_.Join(*c[1], "600600"));
  ASSERT_TRUE(group_.Join(*c[2], "600600"));
  constexpr int kCalls = 2000;
  // The whole burst is queued before the flush, so the relay meets it as a backlog instead of a
  // steady trickle.
  for (int i = 0; i < kCalls; ++i) c[0]->Send(Call("AddKeyRPC", i), false);
  c[0]->Flush();
  // Both readers must have the full count before the order is compared; 60 seconds leaves slow
  // machines room for 2000 calls to two clients.
  ASSERT_TRUE(group_.Wait(
      [&] { return c[1]->CallArgs("AddKeyRPC").size() == kCalls && c[2]->CallArgs("AddKeyRPC").size() == kCalls; },
      60));
  std::vector<int32_t> expected(kCalls);
  for (int i = 0; i < kCalls; ++i) expected[i] = i;
  for (int r : {1, 2}) {
    EXPECT_EQ(c[r]->CallArgs("AddKeyRPC"), expected);
    for (const RelayedRpc& m : c[r]->All<RelayedRpc>()) ASSERT_EQ(m.sender, c[0]->actor);
  }
  // A burst of this size must not get its sender disconnected.
  EXPECT_FALSE(c[0]->closed);
}

TEST_F(RelayRooms, AClientThatVanishesIsDroppedByTimeout) {
  auto c = Connect({"Stays1", "Stays2"});
  ASSERT_TRUE(group_.Create(*c[0], "700700"));
  ASSERT_TRUE(group_.Join(*c[1], "700700"));

  relay_test::RawPeer ghost(relay_.endpoint());
  // The ghost is not part of group_, so group_.Pump() does not drive it. Both need pumping until
  // the ghost has joined.
  auto pumpAll = [&] {
    group_.Pump();
    ghost.Pump();
  };
  ASSERT_TRUE(relay_test::WaitUntil(pumpAll, [&] { return ghost.opened; }));
  // This peer sends its own handshake, and Hello has to come before the join.
  ghost.Send(Hello{kProtocolVersion, "Ghost"});
  ghost.Send(JoinRoom{"700700"});
  ASSERT_TRUE(relay_test::WaitUntil(pumpAll, [&] { return ghost.Last<JoinedRoom>().has_value(); }));
  const int32_t ghostActor = ghost.Last<JoinedRoom>()->localActor;
  // The host counts two arrivals, Stays2 and then the ghost, so the ghost is known to the room
  // before it vanishes.
  ASSERT_TRUE(group_.Wait([&] { return c[0]->Count<PlayerEntered>() == 2; }));

  ghost.Vanish();
  // The fixture sets the relay's timeout to 4000 ms; 30 seconds leaves ample margin for it to run
  // out. Only group_ is pumped from here on, which keeps the two remaining clients alive.
  ASSERT_TRUE(group_.Wait([&] { return c[0]->Last<PlayerLeft>() && c[1]->Last<PlayerLeft>(); }, 30));
  for (Client* peer : c) {
    EXPECT_EQ(peer->Last<PlayerLeft>()->actor, ghostActor);
    // newHost is filled in even when a guest leaves: it names the current host, who has not
    // changed.
    EXPECT_EQ(peer->Last<PlayerLeft>()->newHost, c[0]->actor);
  }
  EXPECT_TRUE(relay_.LogContains("timed out"));
}

TEST_F(RelayRooms, SenderIsStampedByTheRelayAndStateTravelsUnreliably) {
  auto c = Connect({"Host", "Guest"});
  ASSERT_TRUE(group_.Create(*c[0], "800800"));
  ASSERT_TRUE(group_.Join(*c[1], "800800"));
  // Each actor has its own block of view ids, starting at actor * kViewIdsPerActor. For actor 2
  // this is 2 * kViewIdsPerActor + 1, so the guest updates a view in its own block.
  const uint32_t view = static_cast<uint32_t>(c[1]->actor) * kViewIdsPerActor + 1;
  c[1]->Send(StateUpdate{view, 0, 10, true, {1, 2, 3}, {0, 0, 0, 1}, false, {}});
  c[1]->Send(Call("JumpAnim", 1));
  // The state update and the call may arrive in either order, so the wait asks for both and the
  // test compares no positions in the inbox.
  ASSERT_TRUE(group_.Wait([&] { return c[0]->Last<RelayedState>() && c[0]->Last<RelayedRpc>(); }));
  EXPECT_EQ(c[0]->Last<RelayedState>()->sender, c[1]->actor);
  EXPECT_EQ(c[0]->Last<RelayedState>()->state.position, (Vec3{1, 2, 3}));
  EXPECT_EQ(c[0]->Last<RelayedRpc>()->sender, c[1]->actor);
}

}  // namespace
}  // namespace hb::net
