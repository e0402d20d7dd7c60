// A connection that fails or breaks never leaves the player on the waiting window: the menu says
// why in the player's language and offers a way on (try again, another server, play alone),
// within the connect timeout. Real ENet links to a closed port and to an embedded relay that
// shuts down; loopback links for a connection that is cut.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "lobby_harness.h"
#include "net/enet/EmbeddedRelay.h"
#include "net/enet/EnetClientTransport.h"
#include "net/enet/RegionList.h"
#include "game/lobby/LanHosting.h"

namespace hb::lobby_test {
namespace {

constexpr uint32_t kConnectTimeoutMs = 1000;

/// A UDP port on 127.0.0.1 that nothing listens on (bound for a moment, then let go).
uint16_t ClosedPort() {
  int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

net::LinkConnector EnetTo(net::Endpoint at) {
  return [at](const std::string&) -> std::unique_ptr<net::ClientLink> {
    net::EnetLinkOptions o;
    o.connectTimeoutMs = kConnectTimeoutMs;
    return std::make_unique<net::EnetClientTransport>(at, o);
  };
}

/// An embedded relay on any free port that logs nothing.
net::EmbeddedRelayOptions QuietRelay() {
  net::EmbeddedRelayOptions o;
  o.port = 0;
  o.portsToTry = 1;
  o.log = [](const std::string&) {};
  return o;
}

struct ConnectionTest : LobbyTest {
  // Real packets need real time: each frame also gives the sockets a moment.
  void Frame() override {
    LobbyTest::Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  /// Frames until `done`, for at most `ms` of real time.
  bool RealTimeUntil(const std::function<bool()>& done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  MenuPeer& Stored(const std::string& nickname, net::LinkConnector connector, const std::string& language = "") {
    return AddPeer(nickname, [&](Settings& s) {
      s.SetString("playernickname", nickname);
      s.SetInt("boysselectednumber", 3);
      s.SetInt("isselectedboy", 50);
      if (!language.empty()) s.SetString("language", language);
    }, std::move(connector));
  }
  /// The problem window is up with exactly this message, and its three ways on can be clicked.
  void ExpectProblem(MenuPeer& p, int problem, const std::string& text) {
    EXPECT_TRUE(p.Shown("connectionProblemPanel"));
    EXPECT_FALSE(p.Shown("joinedRoomPanel")) << "nobody is left on \"Please wait\"";
    for (size_t i = 0; i < kConnectionProblemCount; ++i)
      EXPECT_EQ(p.Active("connectionProblemTxt" + std::to_string(i)), static_cast<int>(i) == problem) << i;
    EXPECT_EQ(p.TextOf("connectionProblemTxt" + std::to_string(problem)), text);
    Run(0.3f);  // the window fades in
    for (const char* b : {"retryConnectionButton", "problemServerButton", "problemAloneButton"}) {
      GameObject* g = p.Obj(b);
      ASSERT_NE(g, nullptr) << b;
      GameObject* hit = p.world->ui().HitTest(p.world->ui().RectOf(*g).center());
      EXPECT_TRUE(hit && (hit == g || hit->transform().IsChildOf(g->transform()))) << b << " is not clickable";
    }
  }
  static bool ProblemShown(MenuPeer& p) { return p.Shown("connectionProblemPanel"); }
};

TEST_F(ConnectionTest, AClosedPortEndsOnTheProblemWindowWithinTheConnectTimeout) {
  MenuPeer& p = Stored("Ann", EnetTo({"127.0.0.1", ClosedPort()}), "german");
  EXPECT_TRUE(p.Shown("joinedRoomPanel")) << "connecting";
  ASSERT_TRUE(RealTimeUntil([&] { return ProblemShown(p); }, kConnectTimeoutMs + 1500));
  ExpectProblem(p, static_cast<int>(ConnectionProblem::Unreachable), "Der Server ist nicht erreichbar.");
  // With no server at all, playing alone still works.
  Click(p, "problemAloneButton");
  ASSERT_TRUE(RunUntil([&] { return p.scene() == "Garage"; }));
  EXPECT_TRUE(p.net->offlineMode());
}

TEST_F(ConnectionTest, ARegionWithNoServiceTellsAtOnceAndTryAgainConnectsWhenItAnswers) {
  bool up = false;
  MenuPeer& p = Stored("Ann", [&](const std::string& region) -> std::unique_ptr<net::ClientLink> {
    return up ? hub.Connect(region) : nullptr;
  });
  ASSERT_TRUE(RunUntil([&] { return ProblemShown(p); }, 1));
  ExpectProblem(p, static_cast<int>(ConnectionProblem::Unreachable), "The server could not be reached.");
  up = true;
  Click(p, "retryConnectionButton");
  ASSERT_TRUE(RunUntil([&] { return p.net->IsConnected(); }));
  Run(0.4f);
  EXPECT_FALSE(p.Shown("connectionProblemPanel"));
  EXPECT_FALSE(p.Shown("joinedRoomPanel"));
}

TEST_F(ConnectionTest, ACutConnectionIsToldAndTheRoomButtonsDoNotWaitForever) {
  MenuPeer& p = Connected("Ann");
  hub.Drop(hub.lastConnectionId());
  ASSERT_TRUE(RunUntil([&] { return ProblemShown(p); }, 30));
  ExpectProblem(p, static_cast<int>(ConnectionProblem::Lost), "The connection to the server was lost.");
  Click(p, "problemServerButton");
  EXPECT_TRUE(RunUntil([&] { return p.Shown("changeServerPanel"); }, 1)) << "another server can be picked";
  Click(p, "serverCloseButton");
  // Every room request while disconnected comes back to the problem window, not the spinner.
  for (const char* op : {"MenuNetworkManager.JoinRandomGame", "MenuNetworkManager.CreateRoom"}) {
    Run(0.4f);
    p.world->CallOperation(op);
    EXPECT_FALSE(p.Shown("joinedRoomPanel")) << op;
    EXPECT_TRUE(ProblemShown(p)) << op;
    p.world->CallOperation("MenuNetworkManager.ConnectionProblemChooseServer");
    Click(p, "serverCloseButton");
  }
  Run(0.4f);
  Click(p, "joinGameButton");
  Click(p, "joinWithCodeButton");
  Type(p, "enterKeyInput", "123456");
  Click(p, "enterKeyJoinButton");
  EXPECT_FALSE(p.Shown("joinedRoomPanel"));
  EXPECT_TRUE(ProblemShown(p));
}

// The player whose game holds the relay quits: the others are back in the menu and told so in
// their own language, with a way on.
TEST_F(ConnectionTest, WhenTheHostsGameClosesTheOthersAreToldWhy) {
  net::EmbeddedRelay relay(QuietRelay());
  std::optional<net::Endpoint> at = relay.Ensure();
  ASSERT_TRUE(at);
  MenuPeer& host = Stored("Host", EnetTo(*at));
  MenuPeer& guest = Stored("Guest", EnetTo(*at), "french");
  ASSERT_TRUE(RealTimeUntil([&] { return host.net->IsConnected() && guest.net->IsConnected(); }, 5000));
  Run(0.4f);
  Lobby(host, {&guest});
  Click(guest, guest.Row("Guest")->readyButton.get());
  ASSERT_TRUE(RunUntil([&] { return host.Get<Button>("startGameButton")->interactable; }));
  Click(host, "startGameButton");
  ASSERT_TRUE(RealTimeUntil([&] { return guest.scene() == "Garage"; }, 5000));
  // The host's game quits: its relay says goodbye to everyone while their games keep running.
  std::thread quit([&] { relay.Stop(); });
  const bool told = RealTimeUntil(
      [&] { return guest.scene() == content::kMenuSceneName && guest.menu() && ProblemShown(guest); },
      kConnectTimeoutMs + 3000);
  quit.join();
  ASSERT_TRUE(told);
  ExpectProblem(guest, static_cast<int>(ConnectionProblem::HostClosed), "L'hôte a fermé le jeu.");
  EXPECT_EQ(guest.TextOf("characterNameNormalTxt"), "Guest") << "the name plate still shows the player";
}

// The Server panel measures every listed region: the one in use by the connection's own ping,
// each other one once by a short probe of its own that leaves the connection alone.
TEST_F(ConnectionTest, TheServerPanelShowsAPingForEveryRegionWithoutTouchingTheConnection) {
  std::vector<std::string> asked;
  MenuPeer& p = AddPeer("Ann", [](Settings& s) {
    s.SetString("playernickname", "Ann");
    s.SetInt("boysselectednumber", 3);
    s.SetInt("isselectedboy", 50);
    s.SetString(net::RegionList::kSettingsKey, "local=embedded,eu=10.0.0.1:7777,gone=10.0.0.2:7777");
  }, [&](const std::string& region) -> std::unique_ptr<net::ClientLink> {
    asked.push_back(region);
    return region == "gone" ? nullptr : hub.Connect(region);
  });
  ASSERT_TRUE(RunUntil([&] { return p.net->IsConnected(); }));
  Run(0.4f);
  const size_t connections = hub.server().connectionCount();
  asked.clear();
  Click(p, "changeServerButton");
  ASSERT_TRUE(RunUntil([&] { return p.TextOf("regionPing eu").find(" ms") != std::string::npos; }, 5))
      << "another region shows its ping: " << p.TextOf("regionPing eu");
  EXPECT_EQ(p.TextOf("regionPing local"), std::to_string(p.net->GetPing()) + " ms");
  EXPECT_EQ(p.TextOf("regionPing gone"), "-") << "a region that cannot be reached has no ping";
  ASSERT_TRUE(RunUntil([&] { return hub.server().connectionCount() == connections; })) << "the probe closes";
  Run(1.0f);
  EXPECT_EQ(asked, (std::vector<std::string>{"eu", "gone"})) << "one probe per region while the panel is open";
  EXPECT_TRUE(p.net->IsConnected());
  EXPECT_FALSE(p.Shown("connectionProblemPanel"));
  // Opened again, the panel measures again.
  Click(p, "serverCloseButton");
  Run(0.4f);
  Click(p, "changeServerButton");
  Run(0.4f);
  EXPECT_EQ(asked.size(), 4u);
}

// The region list takes a typed relay address (kept in the settings, listed first from then on)
// and refuses one that is not host:port.
TEST_F(ConnectionTest, ATypedRelayAddressIsCheckedStoredAndConnectedTo) {
  std::vector<std::string> asked;
  MenuPeer& p = Stored("Ann", [&](const std::string& region) {
    asked.push_back(region);
    return hub.Connect(region);
  });
  ASSERT_TRUE(RunUntil([&] { return p.net->IsConnected(); }));
  Run(0.4f);
  Click(p, "changeServerButton");
  ASSERT_TRUE(RunUntil([&] { return p.TextOf("regionPing local").find(" ms") != std::string::npos; }, 5))
      << "the connected region shows its ping: " << p.TextOf("regionPing local");
  EXPECT_EQ(p.TextOf("regionPing local"), std::to_string(p.net->GetPing()) + " ms");
  for (const char* bad : {"", "nowhere", "10.0.0.1:99999", "10.0.0.1:"}) {
    Type(p, "relayAddressInput", bad);
    Click(p, "connectAddressButton");
    EXPECT_TRUE(p.Active("badAddressTxt")) << bad;
    EXPECT_FALSE(p.world->settings().HasKey(net::RegionList::kAddressKey)) << bad;
  }
  Type(p, "relayAddressInput", "192.168.1.20:7777");
  Click(p, "connectAddressButton");
  EXPECT_FALSE(p.Active("badAddressTxt"));
  ASSERT_TRUE(RunUntil([&] { return !asked.empty() && asked.back() == "address" && p.net->IsConnected(); }));
  EXPECT_EQ(p.world->settings().GetString(net::RegionList::kAddressKey), "192.168.1.20:7777");
  const net::RegionList list = net::RegionList::FromSettings(p.world->settings());
  EXPECT_EQ(list.Default().code, "address") << "the typed address is where the next start connects";
  EXPECT_EQ(list.Default().address, net::Endpoint::Parse("192.168.1.20:7777"));
}

// "Host on this network": the embedded relay listens on every interface and the list shows
// the address others type; this game joins its own relay again without a problem window.
TEST_F(ConnectionTest, HostingOnThisNetworkShowsTheAddressToType) {
  auto relay = std::make_shared<net::EmbeddedRelay>(QuietRelay());
  MenuPeer& p = Connected("Ann");
  p.world->Asset<LanHosting>().start = [relay] {
    std::optional<net::Endpoint> at = relay->HostOnLocalNetwork();
    return at ? at->ToString() : std::string();
  };
  Click(p, "changeServerButton");
  Click(p, "hostNetworkButton");
  ASSERT_TRUE(relay->hosting());
  const std::string host = net::EmbeddedRelay::LocalNetworkAddress();
  EXPECT_EQ(p.TextOf("hostAddressTxt"), (host.empty() ? "127.0.0.1" : host) + ":" + std::to_string(relay->port()));
  EXPECT_TRUE(p.Active("hostAddressLabel"));
  EXPECT_FALSE(p.Active("hostFailedTxt"));
  // Players on the network reach it by that address.
  net::EnetClientTransport probe(*net::Endpoint::Parse(p.TextOf("hostAddressTxt")));
  net::LinkEvent ev;
  EXPECT_TRUE(RealTimeUntil([&] { return probe.Poll(ev) && ev.kind == net::LinkEvent::Kind::Opened; }, 3000));
  ASSERT_TRUE(RunUntil([&] { return p.net->IsConnected(); }));
  Run(0.5f);
  EXPECT_TRUE(p.Shown("changeServerPanel")) << "the host can read the address";
  EXPECT_FALSE(ProblemShown(p));
}

}  // namespace
}  // namespace hb::lobby_test
