// The client can tell why its connection to the relay ended: its own request, a timeout, a full
// relay, a kick, another protocol version (relay_bad_input_test), a refusal, or no relay at all.
#include "net/relay_harness.h"
#include "net/udp_ports.h"

namespace hb::net {
namespace {

using relay_test::Client;
using relay_test::Group;
using relay_test::RawPeer;
using relay_test::RelayProcess;
using relay_test::WaitUntil;

TEST(RelayDisconnect, AFullRelayRefusesTheNextClientAsFull) {
  RelayProcess relay;
  ASSERT_TRUE(relay_test::Started(relay, {"--max-clients", "2"}));
  Group group;
  group.Add(relay.endpoint(), "One");
  group.Add(relay.endpoint(), "Two");
  ASSERT_TRUE(group.WaitConnected());
  Client& third = group.Add(relay.endpoint(), "Three");
  ASSERT_TRUE(group.Wait([&] { return third.closed; }));
  EXPECT_EQ(third.cause, DisconnectCause::ServerFull);
  ASSERT_TRUE(third.Last<Disconnected>().has_value());
  EXPECT_EQ(third.Last<Disconnected>()->cause, DisconnectCause::ServerFull);
  EXPECT_TRUE(relay.LogContains("The relay is full"));
  group.Clear();
  EXPECT_EQ(relay.Stop(), 0);
}

TEST(RelayDisconnect, AMessageBeforeTheHandshakeIsRefused) {
  RelayProcess relay;
  ASSERT_TRUE(relay_test::Started(relay));
  RawPeer peer(relay.endpoint());
  ASSERT_TRUE(WaitUntil([&] { peer.Pump(); }, [&] { return peer.opened; }));
  peer.Send(JoinRoom{"123456"});
  ASSERT_TRUE(WaitUntil([&] { peer.Pump(); }, [&] { return peer.closed; }));
  EXPECT_EQ(enet_wire::CauseOfWord(peer.word), DisconnectCause::Refused);
  ASSERT_TRUE(peer.Last<Disconnected>().has_value());
  EXPECT_EQ(peer.Last<Disconnected>()->cause, DisconnectCause::Refused);
  EXPECT_EQ(relay.Stop(), 0);
}

TEST(RelayDisconnect, ARelayThatStopsAnsweringTimesTheClientOut) {
  RelayProcess relay;
  ASSERT_TRUE(relay_test::Started(relay));
  Group group;
  EnetLinkOptions quick;
  quick.timeoutMs = 1000;
  Client& c = group.Add(relay.endpoint(), "Patient", quick);
  ASSERT_TRUE(group.WaitConnected());
  relay.Pause();
  const bool closed = group.Wait([&] { return c.closed; }, 30);
  relay.Resume();
  ASSERT_TRUE(closed);
  EXPECT_EQ(c.cause, DisconnectCause::Timeout);
  EXPECT_EQ(relay.Stop(), 0);
}

TEST(RelayDisconnect, NoRelayListeningIsAFailedConnect) {
  // A port held by a socket that reads nothing: no relay answers there, and (unlike a port
  // just released) nothing else on the machine can start listening on it meanwhile.
  relay_test::HeldPort silent;
  ASSERT_TRUE(silent.bound());
  Group group;
  EnetLinkOptions quick;
  quick.connectTimeoutMs = 500;
  Client& c = group.Add(Endpoint{"127.0.0.1", silent.port()}, "Hopeful", quick);
  ASSERT_TRUE(group.Wait([&] { return c.closed; }));
  EXPECT_EQ(c.cause, DisconnectCause::ConnectFailed);
  EXPECT_FALSE(c.opened);
}

TEST(RelayDisconnect, OwnRequestEndsQuietlyAndTheRoomSeesThePlayerLeave) {
  RelayProcess relay;
  ASSERT_TRUE(relay_test::Started(relay));
  Group group;
  Client& stays = group.Add(relay.endpoint(), "Stays");
  Client& goes = group.Add(relay.endpoint(), "Goes");
  ASSERT_TRUE(group.WaitConnected());
  ASSERT_TRUE(group.Create(stays, "246810"));
  ASSERT_TRUE(group.Join(goes, "246810"));
  goes.Close();
  ASSERT_TRUE(group.Wait([&] { return stays.Last<PlayerLeft>().has_value(); }));
  EXPECT_EQ(stays.Last<PlayerLeft>()->actor, goes.actor);
  EXPECT_FALSE(goes.closed);  // after its own Close the link reports nothing more
  EXPECT_TRUE(relay.LogContains("closed by the client"));
  group.Clear();
  EXPECT_EQ(relay.Stop(), 0);
}

TEST(RelayDisconnect, ARelayShuttingDownSaysSo) {
  RelayProcess relay;
  ASSERT_TRUE(relay_test::Started(relay));
  Group group;
  Client& c = group.Add(relay.endpoint(), "Last");
  ASSERT_TRUE(group.WaitConnected());
  relay.Terminate();
  ASSERT_TRUE(group.Wait([&] { return c.closed; }, 30));
  EXPECT_EQ(c.cause, DisconnectCause::Refused);
  ASSERT_TRUE(c.Last<Disconnected>().has_value());
  EXPECT_NE(c.Last<Disconnected>()->reason.find("shutting down"), std::string::npos);
  EXPECT_EQ(relay.Wait(), 0);
}

TEST(RelayDisconnect, AClientThatIsNotReadingStillLearnsTheCauseOfAShutdown) {
  RelayProcess relay;
  ASSERT_TRUE(relay_test::Started(relay));
  Group group;
  Client& c = group.Add(relay.endpoint(), "Busy");
  ASSERT_TRUE(group.WaitConnected());
  EXPECT_EQ(relay.Stop(), 0);  // the client reads nothing meanwhile
  ASSERT_TRUE(group.Wait([&] { return c.closed; }, 30));
  EXPECT_EQ(c.cause, DisconnectCause::Refused);
}

}  // namespace
}  // namespace hb::net
