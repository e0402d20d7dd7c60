// The relay embedded in the game process, and the region list that leads to it.
#include <netinet/in.h>
#include <sys/socket.h>

#include "engine/settings/Settings.h"
#include "net/enet/EmbeddedRelay.h"
#include "net/enet/RedirectingLink.h"
#include "net/enet/RegionConnector.h"
#include "net/relay_harness.h"

namespace hb::net {
namespace {

using relay_test::Client;
using relay_test::Group;

/// A UDP socket bound on 127.0.0.1 (port 0: any); closed with the object.
class UdpSocket {
 public:
  explicit UdpSocket(uint16_t port) : fd_(::socket(AF_INET, SOCK_DGRAM, 0)) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~UdpSocket() { ::close(fd_); }
  bool bound() const { return bound_; }
  uint16_t port() const { return port_; }

 private:
  int fd_;
  bool bound_ = false;
  uint16_t port_ = 0;
};

/// A first port whose next few ports are free too (checked, then released).
uint16_t FreePortRange(int count) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    UdpSocket probe(0);
    const uint16_t base = probe.port();
    if (base + count > 65535) continue;
    bool free = true;
    for (int i = 1; i < count && free; ++i) free = UdpSocket(static_cast<uint16_t>(base + i)).bound();
    if (free) return base;
  }
  return 0;
}

EmbeddedRelayOptions Options(uint16_t port) {
  EmbeddedRelayOptions o;
  o.port = port;
  o.portsToTry = 3;
  o.probeTimeoutMs = 500;
  o.log = [](const std::string&) {};
  return o;
}

TEST(EmbeddedRelay, ASecondProcessJoinsTheRelayAlreadyListening) {
  const uint16_t base = FreePortRange(3);
  ASSERT_NE(base, 0);
  EmbeddedRelay first(Options(base));
  EmbeddedRelay second(Options(base));
  const std::optional<Endpoint> a = first.Ensure();
  const std::optional<Endpoint> b = second.Ensure();
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(first.hosting());
  EXPECT_FALSE(second.hosting());
  EXPECT_EQ(*a, (Endpoint{"127.0.0.1", base}));
  EXPECT_EQ(*b, *a);

  // Players of both windows meet in one room.
  Group group;
  Client& host = group.Add(*a, "FirstWindow");
  Client& guest = group.Add(*b, "SecondWindow");
  ASSERT_TRUE(group.WaitConnected());
  ASSERT_TRUE(group.Create(host, "135790"));
  ASSERT_TRUE(group.Join(guest, "135790"));
}

TEST(EmbeddedRelay, APortTakenBySomethingElseIsSkipped) {
  const uint16_t base = FreePortRange(3);
  ASSERT_NE(base, 0);
  UdpSocket squatter(base);
  ASSERT_TRUE(squatter.bound());
  EmbeddedRelay relay(Options(base));
  const std::optional<Endpoint> at = relay.Ensure();
  ASSERT_TRUE(at);
  EXPECT_TRUE(relay.hosting());
  EXPECT_EQ(at->port, base + 1);
}

TEST(EmbeddedRelay, TheRelayOfAWindowThatClosedIsReplaced) {
  const uint16_t base = FreePortRange(3);
  ASSERT_NE(base, 0);
  auto first = std::make_unique<EmbeddedRelay>(Options(base));
  EmbeddedRelay second(Options(base));
  ASSERT_TRUE(first->Ensure());
  ASSERT_TRUE(second.Ensure());
  ASSERT_FALSE(second.hosting());
  first.reset();
  const std::optional<Endpoint> again = second.Ensure();
  ASSERT_TRUE(again);
  EXPECT_TRUE(second.hosting());
  EXPECT_EQ(again->port, base);
}

TEST(EmbeddedRelay, NoUsablePortIsAnErrorNotAHang) {
  const uint16_t base = FreePortRange(2);
  ASSERT_NE(base, 0);
  UdpSocket a(base), b(static_cast<uint16_t>(base + 1));
  EmbeddedRelayOptions o = Options(base);
  o.portsToTry = 2;
  EmbeddedRelay relay(o);
  std::string error;
  EXPECT_FALSE(relay.Ensure(&error));
  EXPECT_NE(error.find(std::to_string(base)), std::string::npos);
}

/// The relay a connector's link leads to (a listed region's link follows redirects around it).
const Endpoint& RelayOf(const ClientLink& link) {
  if (const auto* r = dynamic_cast<const RedirectingLink*>(&link)) return RelayOf(r->current());
  return dynamic_cast<const EnetClientTransport&>(link).relay();
}

TEST(RegionConnector, LeadsToTheEmbeddedRelayOrToTheListedAddress) {
  relay_test::RelayProcess remote;
  ASSERT_TRUE(relay_test::Started(remote, {"--region", "lan"}));
  const uint16_t base = FreePortRange(3);
  ASSERT_NE(base, 0);
  auto embedded = std::make_shared<EmbeddedRelay>(Options(base));
  Settings settings;
  LinkConnector connect = RegionConnector(settings, embedded);

  // A fresh install: the only region is the embedded relay, started on first use.
  EXPECT_FALSE(embedded->hosting());
  std::unique_ptr<ClientLink> link = connect("");
  ASSERT_TRUE(link);
  EXPECT_TRUE(embedded->hosting());
  EXPECT_EQ(RelayOf(*link), (Endpoint{"127.0.0.1", base}));

  settings.SetString(RegionList::kSettingsKey, "lan=" + remote.endpoint().ToString() + ",local=embedded");
  struct Case {
    const char* region;
    std::optional<uint16_t> port;
  };
  for (Case k : {Case{"", remote.endpoint().port}, Case{"lan", remote.endpoint().port}, Case{"local", base},
                 Case{"elsewhere", std::nullopt}}) {
    SCOPED_TRACE(k.region);
    std::unique_ptr<ClientLink> l = connect(k.region);
    ASSERT_EQ(l != nullptr, k.port.has_value());
    if (l) {
      EXPECT_EQ(RelayOf(*l).port, *k.port);
    }
  }
  link.reset();
  EXPECT_EQ(remote.Stop(), 0);
}

}  // namespace
}  // namespace hb::net
