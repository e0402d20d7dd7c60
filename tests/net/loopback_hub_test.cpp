// The loopback hub: bytes through the codec, delays, order under jitter, determinism, bad input.
#include <gtest/gtest.h>

#include "net/loopback/LoopbackHub.h"
#include "net/protocol/Codec.h"

namespace hb::net {
namespace {

/// A bare client on a hub link: sends messages, records what arrives (with the hub time).
struct RawClient {
  std::unique_ptr<ClientLink> link;
  LoopbackHub* hub = nullptr;
  bool opened = false;
  std::optional<DisconnectCause> closed;
  // The time is the hub clock when Pump read the message, so it is only as fine as the step of
  // Run.
  std::vector<std::pair<double, ServerMessage>> received;

  void Send(const ClientMessage& m) {
    ByteBuffer bytes;
    ASSERT_TRUE(Codec::Encode(m, bytes));
    link->Send(bytes, DeliveryOf(m));
    link->Flush();
  }
  void Pump() {
    LinkEvent ev;
    while (link->Poll(ev)) {
      if (ev.kind == LinkEvent::Kind::Opened) opened = true;
      if (ev.kind == LinkEvent::Kind::Closed) closed = ev.cause;
      if (ev.kind != LinkEvent::Kind::Message) continue;
      ServerMessage m;
      ASSERT_TRUE(Codec::Decode(ev.bytes, m));
      received.emplace_back(hub->now(), m);
    }
  }
  template <typename T>
  std::vector<T> Of() const {
    std::vector<T> out;
    for (auto& [t, m] : received)
      if (auto* v = std::get_if<T>(&m)) out.push_back(*v);
    return out;
  }
};

class LoopbackHubTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order: the client links first, then the hub, then the log its
  // callback writes to. Keep this order of declaration.
  std::vector<std::string> log;
  std::unique_ptr<LoopbackHub> hub;
  std::vector<std::unique_ptr<RawClient>> clients;

  void MakeHub(uint64_t seed = 1, std::vector<std::string> regions = {}) {
    LoopbackHubOptions o;
    o.seed = seed;
    o.regions = std::move(regions);
    o.log = [this](const std::string& l) { log.push_back(l); };
    hub = std::make_unique<LoopbackHub>(o);
  }
  // Each client lives on the heap, so the returned reference stays valid when the vector grows.
  // This suits a hub made without a region list, as "local" has to be accepted.
  RawClient& Add(LinkConditions c = {}) {
    auto client = std::make_unique<RawClient>();
    client->hub = hub.get();
    client->link = hub->Connect("local", c);
    clients.push_back(std::move(client));
    return *clients.back();
  }
  /// Advances the hub in small steps, letting every client read after each.
  void Run(double seconds, double step = 0.01) {
    // Adding 0.01 repeatedly can end just under the target; the small margin stops that from
    // running one step too many.
    for (double t = 0; t < seconds - 1e-9; t += step) {
      hub->Advance(step);
      for (auto& c : clients) c->Pump();
    }
  }
  // The link opens after a round trip, so delay plus jitter has to stay below half a second each
  // way for the first Run to suffice.
  RawClient& Greeted(const std::string& nick, LinkConditions c = {}) {
    RawClient& client = Add(c);
    Run(1.0);
    client.Send(Hello{kProtocolVersion, nick});
    Run(1.0);
    return client;
  }
  bool Logged(const std::string& fragment) const {
    for (auto& l : log)
      if (l.find(fragment) != std::string::npos) return true;
    return false;
  }
};

TEST_F(LoopbackHubTest, OpeningAndAnsweringTakeTheOneWayDelayEachWay) {
  MakeHub();
  RawClient& c = Add({0.1f, 0, 0});
  // With 0.1 s each way the link opens at 0.2 s: still closed at 0.15, open at 0.25.
  Run(0.15);
  EXPECT_FALSE(c.opened);
  Run(0.1);
  EXPECT_TRUE(c.opened);  // one round trip
  double sent = hub->now();
  c.Send(Hello{kProtocolVersion, "a"});
  Run(0.5);
  ASSERT_EQ(c.received.size(), 1u);
  // Hello takes 0.1 s to the server and the answer 0.1 s back. The tolerance allows for one 0.01
  // step of Run plus rounding.
  EXPECT_NEAR(c.received[0].first - sent, 0.2, 0.011);
  EXPECT_EQ(std::get<Connected>(c.received[0].second).region, "local");
}

TEST_F(LoopbackHubTest, ReliableMessagesKeepTheirOrderUnderJitter) {
  MakeHub();
  RawClient& a = Greeted("a", {0.02f, 0.3f, 0});
  RawClient& b = Greeted("b", {0.05f, 0.3f, 0});
  a.Send(CreateRoom{"r", {}});
  Run(2);
  b.Send(JoinRoom{"r"});
  Run(2);
  for (int i = 0; i < 300; ++i) {
    a.Send(RpcCall{5, 0, RpcTarget::All, "AddKeyRPC", {int32_t{i}}});
    // Calls leave in bursts of up to ten at one hub time, the bursts 0.01 s apart. That is far
    // closer than the 0.3 s jitter, so without ordering later calls could overtake earlier ones.
    if (i % 10 == 0) Run(0.01);
  }
  Run(3);
  auto calls = b.Of<RelayedRpc>();
  ASSERT_EQ(calls.size(), 300u);
  for (int i = 0; i < 300; ++i) EXPECT_EQ(std::get<int32_t>(calls[i].call.args[0]), i);
}

TEST_F(LoopbackHubTest, TheSameSeedGivesTheSameArrivals) {
  auto arrivals = [this](uint64_t seed) {
    // The old links and their hub pointers have to go before MakeHub replaces the hub they belong
    // to.
    clients.clear();
    MakeHub(seed);
    RawClient& a = Greeted("a", {0.02f, 0.2f, 0});
    RawClient& b = Greeted("b", {0.02f, 0.2f, 0});
    a.Send(CreateRoom{"r", {}});
    Run(1);
    b.Send(JoinRoom{"r"});
    Run(1);
    for (int i = 0; i < 50; ++i) {
      a.Send(StateUpdate{1001, 0, uint32_t(i), true, {float(i), 0, 0}, {}, false, {}});
      Run(0.01);
    }
    Run(1);
    std::vector<std::pair<double, uint32_t>> out;
    for (auto& [t, m] : b.received)
      if (auto* s = std::get_if<RelayedState>(&m)) out.emplace_back(t, s->state.timeMs);
    return out;
  };
  auto first = arrivals(7);
  // The count keeps the next comparison from passing on two empty lists, and seed 8 shows that the
  // seed does change the arrivals. Times can be compared exactly because both runs add up the same
  // steps.
  EXPECT_EQ(first.size(), 50u);
  EXPECT_EQ(first, arrivals(7));
  EXPECT_NE(first, arrivals(8));
}

TEST_F(LoopbackHubTest, MalformedBytesAreDroppedAndTheConnectionGoesOn) {
  MakeHub();
  RawClient& a = Greeted("a");
  ConnectionId id = hub->lastConnectionId();
  // 0x0a is RpcCall's tag, followed by a varint that does not end within five bytes. It goes
  // straight to the link because RawClient::Send only sends what Encode produced.
  const uint8_t garbage[] = {0x0a, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
  a.link->Send(garbage, Delivery::Reliable);
  a.link->Flush();
  hub->InjectToServer(id, std::span<const uint8_t>());
  a.Send(Ping{9});
  Run(0.1);
  EXPECT_EQ(hub->malformedCount(), 2u);
  EXPECT_TRUE(Logged("Dropped a malformed message from connection"));
  ASSERT_EQ(a.Of<Pong>().size(), 1u);
  EXPECT_EQ(a.Of<Pong>()[0].stamp, 9u);
}

TEST_F(LoopbackHubTest, AVanishedClientTimesOutAndTheOthersSeeItLeave) {
  MakeHub();
  RawClient& a = Greeted("a");
  RawClient& b = Greeted("b", {0.05f, 0, 0});
  // Taken before another client connects, as the hub reports only the latest id here.
  ConnectionId bId = hub->lastConnectionId();
  a.Send(CreateRoom{"r", {}});
  Run(1);
  b.Send(JoinRoom{"r"});
  Run(1);
  hub->Drop(bId);
  Run(0.05);
  EXPECT_EQ(b.closed, DisconnectCause::Timeout);
  ASSERT_EQ(a.Of<PlayerLeft>().size(), 1u);
  EXPECT_EQ(a.Of<PlayerLeft>()[0].actor, 2);
}

TEST_F(LoopbackHubTest, AClosedLinkLeavesItsRoomAfterWhatItSent) {
  MakeHub();
  RawClient& a = Greeted("a");
  RawClient& b = Greeted("b", {0.1f, 0, 0});
  a.Send(CreateRoom{"r", {}});
  Run(1);
  b.Send(JoinRoom{"r"});
  Run(1);
  b.Send(RpcCall{5, 0, RpcTarget::All, "KeyCorrect", {}});
  // Closing right after sending, with the call still 0.1 s away from the server, shows that the
  // close does not discard it.
  b.link->Close();
  Run(1);
  ASSERT_EQ(a.Of<RelayedRpc>().size(), 1u);
  ASSERT_EQ(a.Of<PlayerLeft>().size(), 1u);
  EXPECT_EQ(hub->server().connectionCount(), 1u);
}

TEST_F(LoopbackHubTest, AnotherProtocolVersionIsToldWhyAndClosed) {
  MakeHub();
  // Greeted would send the current version, so the greeting is done by hand.
  RawClient& c = Add();
  Run(0.1);
  c.Send(Hello{uint16_t(kProtocolVersion + 1), "future"});
  Run(0.1);
  ASSERT_EQ(c.Of<Disconnected>().size(), 1u);
  EXPECT_EQ(c.Of<Disconnected>()[0].cause, DisconnectCause::ProtocolMismatch);
  EXPECT_TRUE(c.closed.has_value());
  EXPECT_EQ(hub->server().connectionCount(), 0u);
}

TEST_F(LoopbackHubTest, UnknownRegionsGetNoLink) {
  MakeHub(1, {"eu", "us"});
  EXPECT_EQ(hub->Connect("asia"), nullptr);
  EXPECT_NE(hub->Connect("eu"), nullptr);
  // The connector follows the same region list as a direct Connect.
  EXPECT_NE(hub->Connector()("us"), nullptr);
}

}  // namespace
}  // namespace hb::net
