// Bad input against the real relay: every bad datagram is dropped and logged, a sender that
// keeps misbehaving is disconnected, and the clients of other rooms never notice.
#include "engine/math/Random.h"
#include "net/relay_harness.h"

namespace hb::net {
namespace {

using relay_test::Client;
using relay_test::Group;
using relay_test::RawPeer;
using relay_test::RelayProcess;
using relay_test::WaitUntil;

// Each test sets one misbehaving sender against a live relay that already serves a room with Alice
// and Bob. StillServing then sends a numbered call from Alice and waits for Bob to get it, which
// shows the other room is unharmed. Raw peers live outside group_, so they are serviced through
// Pump here, while protocol clients added to group_ are serviced by its own Wait.
class RelayBadInput : public relay_test::RelayWithARoom {
 protected:
  void SetUp() override { StartWithRoom("900900"); }

  /// A raw peer that has done its handshake.
  std::unique_ptr<RawPeer> Greeted(const std::string& nickname) {
    // The open must be seen before Hello goes out: ENet refuses a send on an unconnected peer, and
    // SendBytes then just destroys the packet. The checks are EXPECT because gtest's ASSERT cannot
    // be used in a function that returns a value.
    auto peer = std::make_unique<RawPeer>(relay_.endpoint());
    EXPECT_TRUE(Pump(*peer, [&] { return peer->opened; }));
    peer->Send(Hello{kProtocolVersion, nickname});
    EXPECT_TRUE(Pump(*peer, [&] { return peer->Last<Connected>().has_value(); }));
    return peer;
  }

  // Services Alice and Bob along with the peer, so their links do not go quiet during a long wait.
  bool Pump(RawPeer& peer, const std::function<bool()>& condition, double seconds = 10) {
    return WaitUntil(
        [&] {
          group_.Pump();
          peer.Pump();
        },
        condition, seconds);
  }

  static ByteBuffer Encoded(const ClientMessage& m) {
    ByteBuffer b;
    EXPECT_TRUE(Codec::Encode(m, b));
    return b;
  }

};

TEST_F(RelayBadInput, EachKindOfBadDatagramIsDroppedAndLogged) {
  Random random(7);
  ByteBuffer garbage(200);
  for (uint8_t& byte : garbage) byte = static_cast<uint8_t>(random.Range(0, 256));
  ByteBuffer truncated = Encoded(RpcCall{7, 0, RpcTarget::All, "DropItem", {std::string("revolver"), Vec3{1, 2, 3}}});
  // The first half is still the start of a real call, so decoding begins normally and then runs
  // out of bytes.
  truncated.resize(truncated.size() / 2);
  ByteBuffer bigState = Encoded(StateUpdate{1001, 0, 5, true, {}, {}, false, {}});
  // Zeros pad the encoded state to exactly 100 bytes over the limit, whatever its encoded size
  // was.
  bigState.resize(enet_wire::kMaxStateDatagramBytes + 100, 0);

  struct Case {
    const char* name;
    ByteBuffer bytes;
    uint8_t channel;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"garbage", garbage, enet_wire::kReliableChannel, "Dropped a malformed message"},
      {"truncated", truncated, enet_wire::kReliableChannel, "Dropped a malformed message"},
      {"empty", {}, enet_wire::kReliableChannel, "Dropped a malformed message"},
      {"oversized", ByteBuffer(limits::kMaxMessageBytes + 1000, 0x01), enet_wire::kReliableChannel,
       "Dropped an oversized message"},
      {"call on the state channel", Encoded(RpcCall{7, 0, RpcTarget::All, "ShootRpc", {}}), enet_wire::kStateChannel,
       "on the state channel"},
      {"state larger than a datagram", bigState, enet_wire::kStateChannel, "larger than one datagram"},
      {"state on the reliable channel", Encoded(StateUpdate{1001, 0, 5, true, {}, {}, false, {}}),
       enet_wire::kReliableChannel, "a state message on the reliable channel"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A new peer for each case, so strikes from one case do not count towards the next.
    auto peer = Greeted(k.name);
    // Sent reliably even on the state channel, so a lost packet cannot make the wait below fail.
    peer->SendBytes(k.bytes, k.channel, true);
    EXPECT_TRUE(Pump(*peer, [&] { return relay_.LogContains(k.logged); })) << relay_.Log();
    EXPECT_TRUE(StillServing(peer.get()));
    // One bad datagram costs a strike, not the connection.
    peer->Send(JoinRandomRoom{});
    EXPECT_TRUE(Pump(*peer, [&] { return peer->Last<JoinedRoom>().has_value(); }));
    EXPECT_FALSE(peer->closed);
    peer->Send(LeaveRoom{});
    EXPECT_TRUE(Pump(*peer, [&] { return peer->Last<LeftRoom>().has_value(); }));
  }
}

TEST_F(RelayBadInput, ASenderThatKeepsSendingGarbageIsDisconnected) {
  auto peer = Greeted("Noisy");
  for (int i = 0; i < 8; ++i) peer->SendBytes(ByteBuffer{0xEE, 0xFF, static_cast<uint8_t>(i)});
  ASSERT_TRUE(Pump(*peer, [&] { return peer->closed; }));
  // The cause comes by two routes, ENet's disconnect word and a Disconnected message, and both
  // must agree.
  EXPECT_EQ(enet_wire::CauseOfWord(peer->word), DisconnectCause::Kicked);
  ASSERT_TRUE(peer->Last<Disconnected>().has_value());
  EXPECT_EQ(peer->Last<Disconnected>()->cause, DisconnectCause::Kicked);
  EXPECT_TRUE(StillServing());
}

TEST_F(RelayBadInput, AnotherProtocolVersionIsRefusedWithAReason) {
  Client& old = group_.Add(relay_.endpoint(), "Old");
  // Must be set before the first pump, because the client sends Hello with this value as soon as
  // its link opens.
  old.helloVersion = kProtocolVersion + 1;
  ASSERT_TRUE(group_.Wait([&] { return old.closed; }));
  EXPECT_EQ(old.cause, DisconnectCause::ProtocolMismatch);
  ASSERT_TRUE(old.Last<Disconnected>().has_value());
  EXPECT_NE(old.Last<Disconnected>()->reason.find("protocol version"), std::string::npos);
  EXPECT_TRUE(StillServing());
}

TEST_F(RelayBadInput, AFloodFromOneClientDoesNotHoldUpAnotherRoom) {
  auto flooder = Greeted("Flood");
  flooder->Send(CreateRoom{"123123", {}});
  ASSERT_TRUE(Pump(*flooder, [&] { return flooder->Last<JoinedRoom>().has_value(); }));
  const ByteBuffer call = Encoded(RpcCall{7, 0, RpcTarget::All, "AddKeyRPC", {int32_t{1}}});
  // Sends far faster than the relay's per-connection rate while the other room keeps talking.
  for (int round = 0; round < 40 && !flooder->closed; ++round) {
    for (int i = 0; i < 1000; ++i) flooder->SendBytes(call);
    // This also pumps the flooder, which is how its closed flag gets set and ends the loop early.
    ASSERT_TRUE(StillServing(flooder.get())) << "round " << round;
  }
  ASSERT_TRUE(Pump(*flooder, [&] { return flooder->closed; }, 30));
  EXPECT_EQ(enet_wire::CauseOfWord(flooder->word), DisconnectCause::Kicked);
  EXPECT_TRUE(relay_.LogContains("faster than the relay accepts"));
  // StillServing numbers its calls from 1, so after three rounds Bob must hold exactly 1, 2, 3. A
  // lost, repeated or reordered call, or a flood call leaking in from the other room, breaks the
  // match.
  std::vector<int32_t> expected;
  for (int32_t i = 1; i <= calls_; ++i) expected.push_back(i);
  EXPECT_EQ(b_->CallArgs("AddKeyRPC"), expected);
}

TEST_F(RelayBadInput, GuessingRoomCodesEndsInADisconnect) {
  Client& guesser = group_.Add(relay_.endpoint(), "Guesser");
  ASSERT_TRUE(group_.Wait([&] { return guesser.connected(); }));
  // Tries 100000 to 100014, none of which is the fixture's room 900900. The joins are queued
  // unflushed and leave together, giving the allowance little time to refill between them.
  for (int code = 0; code < 15; ++code) guesser.Send(JoinRoom{std::to_string(100000 + code)}, false);
  guesser.Flush();
  ASSERT_TRUE(group_.Wait([&] { return guesser.closed; }, 60));
  EXPECT_EQ(guesser.cause, DisconnectCause::Kicked);
  const auto failures = guesser.All<OperationFailed>();
  EXPECT_EQ(failures.size(), 11u);  // ten are allowed at once; the eleventh ends the connection
  for (const OperationFailed& f : failures) EXPECT_EQ(f.code, error_code::kNoSuchRoom);
  EXPECT_TRUE(StillServing());
}

}  // namespace
}  // namespace hb::net
