// Whole client Worlds (Network, views, RPCs, scenes) talking to the real hollowbell-relay over
// ENet, reached through the region list of their settings; and a fresh install that plays on
// the relay embedded in the game.
#include "net/enet/EmbeddedRelay.h"
#include "net/enet/RegionConnector.h"
#include "net/relay_peers.h"

namespace hb::net::testing {
namespace {

class RelayWorlds : public RelayPeers {
 protected:
  RelayWorlds() : RelayPeers(30) {}

  void SetUp() override {
    const std::string error = relay_.Start({"--region", "eu/*"});
    ASSERT_TRUE(error.empty()) << error;
    regions_ = "eu=" + relay_.endpoint().ToString();
  }
  void TearDown() override {
    RelayPeers::TearDown();
    EXPECT_EQ(relay_.Stop(), 0) << relay_.Log();
  }

  /// A World whose settings list the test relay as its only region, or that plays on `embedded`.
  Peer& AddPeer(const std::string& nickname, std::shared_ptr<EmbeddedRelay> embedded = nullptr) {
    const std::string regions = embedded ? std::string() : regions_;
    return RelayPeers::AddPeer(nickname, regions, std::move(embedded));
  }
  Peer& Connected(const std::string& nickname, std::shared_ptr<EmbeddedRelay> embedded = nullptr) {
    const std::string regions = embedded ? std::string() : regions_;
    return ConnectedTo(nickname, regions, std::move(embedded));
  }

  void MakeRoom(const std::vector<Peer*>& members, const std::string& room) {
    MakeRoomWith([this](const std::function<bool()>& done) { return RunUntil(done); }, members, room,
                 RoomOptions{4, false, true});
  }
  void MoveRoomTo(const std::vector<Peer*>& members, const std::string& scene) {
    MoveRoomWith([this](const std::function<bool()>& done) { return RunUntil(done); }, members, scene);
  }

  relay_test::RelayProcess relay_;
  std::string regions_;
};

TEST_F(RelayWorlds, AGameSessionOverTheRelay) {
  Peer& a = Connected("Alice");
  Peer& b = Connected("Bob");
  Peer& c = Connected("Carol");
  EXPECT_EQ(a.net->region(), "eu/*");

  MakeRoom({&a, &b}, "314159");
  MoveRoomTo({&a, &b}, "Garage");
  GameObject* aPlayer = a.net->Instantiate("Player", {1, 0, 2}, {});
  aPlayer->GetComponent<NetworkView>()->Rpc("CharacterModelRpc", RpcTarget::AllBuffered, 70);
  aPlayer->GetComponent<NetworkView>()->Rpc("TakeAxeRPC", RpcTarget::AllBuffered);
  aPlayer->GetComponent<NetworkView>()->Rpc("OpenLock", RpcTarget::All, "red");  // not kept
  const std::vector<int> typed = {4, 1, 9, 9, 0, 2, 7, 3};
  for (int digit : typed) b.Find<NetworkView>("Keypad")->Rpc("AddKeyRPC", RpcTarget::All, digit);
  ASSERT_TRUE(RunUntil([&] { return a.Find<KeypadStandIn>("Keypad")->digits.size() == typed.size(); }));
  EXPECT_EQ(a.Find<KeypadStandIn>("Keypad")->digits, typed);

  // A late joiner follows the room to its scene and gets the kept calls in order.
  c.net->JoinRoom("314159");
  ASSERT_TRUE(RunUntil([&] { return c.scene() == "Garage" && c.Players().size() == 1 && c.Ran().size() >= 2; }));
  EXPECT_EQ(c.Ran(), (std::vector<std::string>{"CharacterModelRpc 70", "TakeAxeRPC"}));
  EXPECT_EQ(c.Players()[0]->GetComponent<PlayerSetupStandIn>()->model, 70);

  // The host leaves: every remaining World agrees on the next host.
  a.net->LeaveRoom();
  ASSERT_TRUE(RunUntil([&] { return b.net->PlayerList().size() == 2 && c.net->PlayerList().size() == 2; }));
  EXPECT_TRUE(b.net->IsRoomHost());
  EXPECT_FALSE(c.net->IsRoomHost());
  EXPECT_EQ(c.net->roomHostActor(), b.net->localActor());
  EXPECT_TRUE(c.Players().empty());  // Alice's object left with her

  // The new host removes a player.
  b.net->RemovePlayer(c.net->localActor());
  ASSERT_TRUE(RunUntil([&] { return !c.net->InRoom(); }));
  EXPECT_TRUE(c.events.Has("left " + std::to_string(int(LeftRoomCause::Removed))));
  EXPECT_TRUE(c.net->IsConnected());
}

TEST_F(RelayWorlds, JoinFailuresAndOwnDisconnectReachTheCallbacks) {
  Peer& host = Connected("Host");
  Peer& other = Connected("Other");
  host.net->CreateRoom("271828", RoomOptions{1, true, true});
  ASSERT_TRUE(RunUntil([&] { return host.net->InRoom(); }));
  for (auto [room, code] : {std::pair{"271828", error_code::kRoomFull}, std::pair{"000001", error_code::kNoSuchRoom}}) {
    other.net->JoinRoom(room);
    EXPECT_TRUE(RunUntil([&] { return other.events.Has("join failed " + std::to_string(code)); })) << room;
  }

  other.net->Disconnect();
  ASSERT_TRUE(RunUntil([&] { return other.events.Has("disconnected ClientRequest"); }));
  EXPECT_EQ(other.net->lastDisconnectCause(), DisconnectCause::ClientRequest);
  EXPECT_TRUE(RunUntil([&] { return relay_.LogContains("closed by the client"); }));
}

TEST_F(RelayWorlds, AFreshInstallPlaysOnTheEmbeddedRelay) {
  EmbeddedRelayOptions o;
  o.port = 0;  // any free port: the default 7777 may be in use on a test machine
  o.portsToTry = 1;
  o.log = [](const std::string&) {};
  auto embedded = std::make_shared<EmbeddedRelay>(o);
  Peer& a = Connected("First", embedded);
  Peer& b = Connected("Second", embedded);
  EXPECT_TRUE(embedded->hosting());
  EXPECT_EQ(a.net->region(), "local");
  MakeRoom({&a, &b}, "161803");
  MoveRoomTo({&a, &b}, "Garage");
  b.Find<NetworkView>("Keypad")->Rpc("AddKeyRPC", RpcTarget::All, 5);
  ASSERT_TRUE(RunUntil([&] { return a.Find<KeypadStandIn>("Keypad")->digits == std::vector<int>{5}; }));
  peers_.clear();  // the Worlds go before their relay
}

}  // namespace
}  // namespace hb::net::testing
