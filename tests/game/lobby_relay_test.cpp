// The lobby flow through the real hollowbell-relay in a child process, over ENet on 127.0.0.1:
// a private room joined by its code, a wrong code, the ready tick, and the start into the garage.
#include "lobby_harness.h"

#include <thread>

#include "net/enet/EnetClientTransport.h"
#include "net/relay_harness.h"

namespace hb::lobby_test {
namespace {

struct RelayLobbyTest : LobbyTest {
  net::relay_test::RelayProcess relay;
  void SetUp() override { ASSERT_TRUE(net::relay_test::Started(relay)); }
  net::LinkConnector ToRelay() {
    net::Endpoint at = relay.endpoint();
    return [at](const std::string&) -> std::unique_ptr<net::ClientLink> {
      return std::make_unique<net::EnetClientTransport>(at);
    };
  }
  MenuPeer& RelayPeer(const std::string& nickname) {
    MenuPeer& p = AddPeer(nickname, [&](Settings& s) {
      s.SetString("playernickname", nickname);
      s.SetInt("girlsselectednumber", 70);
      s.SetInt("isselectedgirl", 50);
    }, ToRelay());
    EXPECT_TRUE(RunUntil([&] { return p.net->IsConnected(); }, 60)) << nickname;
    Run(0.4f);
    return p;
  }
  // Real packets need real time: each frame also gives the relay a moment.
  void Frame() override {
    LobbyTest::Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
};

TEST_F(RelayLobbyTest, TwoPlayersMeetByCodeGetReadyAndStartIntoTheGarage) {
  MenuPeer& host = RelayPeer("Host");
  MenuPeer& guest = RelayPeer("Guest");
  EXPECT_TRUE(host.Logged("Host is connected to: "));

  JoinByCode(guest, "123");
  ASSERT_TRUE(RunUntil([&] { return guest.Shown("wronKeyPanel"); }, 60));
  EXPECT_TRUE(guest.Logged("Return Code: 32758"));
  Click(guest, "wronKeyPanel ok");

  Click(host, "createRoomButton");
  ASSERT_TRUE(RunUntil([&] { return host.net->InRoom(); }, 60));
  Click(guest, "joinWithCodeButton");
  Type(guest, "enterKeyInput", RoomOf(host));
  Click(guest, "enterKeyJoinButton");
  ASSERT_TRUE(RunUntil([&] { return host.Rows().size() == 2 && guest.Rows().size() == 2; }, 60));
  // The guest's row writes it unready as it joins; from then on the host's start is closed.
  ASSERT_TRUE(RunUntil([&] {
    const net::NetPlayer* g = host.net->FindPlayer(guest.net->localActor());
    return g && g->Find("isPlayerReady");
  }, 60));
  EXPECT_FALSE(host.Get<Button>("startGameButton")->interactable);
  EXPECT_TRUE(MenuPeer::RowShows(host.Row("Guest"), "kickObj"));

  Click(guest, guest.Row("Guest")->readyButton.get());
  ASSERT_TRUE(RunUntil([&] { return host.Get<Button>("startGameButton")->interactable; }, 60));
  const Value* model = host.net->FindPlayer(guest.net->localActor())->Find("playerselectionmodel");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(std::get<int32_t>(*model), 70) << "the stored choice travels with the player";

  Click(host, "startGameButton");
  ASSERT_TRUE(RunUntil([&] { return guest.Shown("loadingScenePanel"); }, 60));
  ASSERT_TRUE(RunUntil([&] { return host.scene() == "Garage" && guest.scene() == "Garage"; }, 60));
  EXPECT_EQ(guest.net->PlayerList().size(), 2u);
  EXPECT_FALSE(host.net->CurrentRoom()->open);
}

}  // namespace
}  // namespace hb::lobby_test
