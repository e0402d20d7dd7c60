// The relay embedded in the game process, and the region list that leads to it.
#include "engine/settings/Settings.h"
#include "net/enet/EmbeddedRelay.h"
#include "net/enet/RedirectingLink.h"
#include "net/enet/RegionConnector.h"
#include "net/relay_harness.h"
#include "net/udp_ports.h"

namespace hb::net {
namespace {

using relay_test::Client;
using relay_test::Group;
using relay_test::HeldPort;
using relay_test::HoldConsecutivePorts;
using relay_test::OnFreshPorts;

/// Long enough for a relay on a busy machine to answer; a probe of a port that only a silent
/// socket holds waits it out, so cases that expect no answer use the short one.
constexpr uint32_t kProbeMs = 5000;
constexpr uint32_t kSilentProbeMs = 500;

EmbeddedRelayOptions Options(uint16_t port, uint32_t probeMs = kProbeMs) {
  EmbeddedRelayOptions o;
  o.port = port;
  o.portsToTry = 3;
  o.probeTimeoutMs = probeMs;
  o.log = [](const std::string&) {};
  return o;
}

TEST(EmbeddedRelay, ASecondProcessJoinsTheRelayAlreadyListening) {
  // The first relay takes any free port and keeps it; the second looks there first.
  EmbeddedRelay first(Options(0));
  const std::optional<Endpoint> a = first.Ensure();
  ASSERT_TRUE(a);
  EmbeddedRelay second(Options(a->port));
  const std::optional<Endpoint> b = second.Ensure();
  ASSERT_TRUE(b);
  EXPECT_TRUE(first.hosting());
  EXPECT_FALSE(second.hosting());
  EXPECT_EQ(a->host, "127.0.0.1");
  EXPECT_EQ(*b, *a);

  // Players of both windows meet in one room.
  Group group;
  Client& host = group.Add(*a, "FirstWindow");
  Client& guest = group.Add(*b, "SecondWindow");
  ASSERT_TRUE(group.WaitConnected());
  ASSERT_TRUE(group.Create(host, "135790"));
  ASSERT_TRUE(group.Join(guest, "135790"));
}

// The next two need ports that are free when the relay comes to them, which the test cannot
// hold for it: each runs on fresh ports again when something else took one meanwhile.
TEST(EmbeddedRelay, APortTakenBySomethingElseIsSkipped) {
  EXPECT_TRUE(OnFreshPorts(3, [](uint16_t base) -> std::string {
    HeldPort squatter(base);
    if (!squatter.bound()) return "the first port was taken before the test could hold it";
    EmbeddedRelay relay(Options(base, kSilentProbeMs));
    const std::optional<Endpoint> at = relay.Ensure();
    if (!at) return "no relay";
    if (!relay.hosting()) return "joined a relay found at " + at->ToString();
    if (at->port != base + 1) return "hosts on " + at->ToString();
    return "";
  }));
}

TEST(EmbeddedRelay, TheRelayOfAWindowThatClosedIsReplaced) {
  EXPECT_TRUE(OnFreshPorts(3, [](uint16_t base) -> std::string {
    auto first = std::make_unique<EmbeddedRelay>(Options(base));
    EmbeddedRelay second(Options(base));
    const std::optional<Endpoint> a = first->Ensure();
    if (!a || !first->hosting() || a->port != base) return "the first window does not host on the first port";
    const std::optional<Endpoint> b = second.Ensure();
    if (!b || second.hosting() || *b != *a) return "the second window did not join the first one's relay";
    first.reset();
    const std::optional<Endpoint> again = second.Ensure();
    if (!again || !second.hosting()) return "the second window runs no relay of its own";
    if (again->port != base) return "the replacement hosts on " + again->ToString();
    return "";
  }));
}

TEST(EmbeddedRelay, NoUsablePortIsAnErrorNotAHang) {
  const auto held = HoldConsecutivePorts(2);
  ASSERT_EQ(held.size(), 2u);
  const uint16_t base = held[0]->port();
  EmbeddedRelayOptions o = Options(base, kSilentProbeMs);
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
  auto embedded = std::make_shared<EmbeddedRelay>(Options(0));
  Settings settings;
  LinkConnector connect = RegionConnector(settings, embedded);

  // A fresh install: the only region is the embedded relay, started on first use.
  EXPECT_FALSE(embedded->hosting());
  std::unique_ptr<ClientLink> link = connect("");
  ASSERT_TRUE(link);
  ASSERT_TRUE(embedded->hosting());
  const Endpoint local = *embedded->Ensure();
  EXPECT_EQ(local.host, "127.0.0.1");
  EXPECT_EQ(RelayOf(*link), local);

  settings.SetString(RegionList::kSettingsKey, "lan=" + remote.endpoint().ToString() + ",local=embedded");
  struct Case {
    const char* region;
    std::optional<uint16_t> port;
  };
  for (Case k : {Case{"", remote.endpoint().port}, Case{"lan", remote.endpoint().port}, Case{"local", local.port},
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
