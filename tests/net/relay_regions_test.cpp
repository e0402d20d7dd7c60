// The region list of the settings store and the relay address format.
#include <gtest/gtest.h>

#include "engine/settings/Settings.h"
#include "net/enet/Endpoint.h"
#include "net/enet/RegionList.h"

namespace hb::net {
namespace {

// Covers both edges of the port range: 1 and 65535 parse, while 0 and 65536 are refused. A missing
// host, a missing port, trailing characters after the digits, and a host that itself holds colons
// must each give nullopt rather than a partly filled Endpoint.
TEST(RelayEndpoint, ParsesHostAndPortAndRefusesTheRest) {
  struct Case {
    const char* text;
    std::optional<Endpoint> expected;
  };
  const Case cases[] = {
      {"127.0.0.1:7777", Endpoint{"127.0.0.1", 7777}},
      {"relay.example.org:1", Endpoint{"relay.example.org", 1}},
      {"10.0.0.2:65535", Endpoint{"10.0.0.2", 65535}},
      {"10.0.0.2:65536", std::nullopt},
      {"10.0.0.2:0", std::nullopt},
      {"10.0.0.2:", std::nullopt},
      {":7777", std::nullopt},
      {"10.0.0.2", std::nullopt},
      {"10.0.0.2:77x", std::nullopt},
      {"10.0.0.2:-1", std::nullopt},
      {"::1:7777", std::nullopt},
  };
  for (const Case& k : cases) EXPECT_EQ(Endpoint::Parse(k.text), k.expected) << k.text;
}

TEST(RelayRegions, AFreshInstallHasTheEmbeddedRelayAsItsOnlyRegion) {
  Settings empty;
  RegionList list = RegionList::FromSettings(empty);
  ASSERT_EQ(list.regions().size(), 1u);
  EXPECT_EQ(list.Default().code, "local");
  EXPECT_TRUE(list.Default().embedded());
}

TEST(RelayRegions, EntriesParseInOrderAndBadOnesAreSkippedWithALine) {
  std::vector<std::string> lines;
  RegionList list = RegionList::Parse(
      " eu = 203.0.113.5:7777, lan=192.168.1.20:7777,broken, us=host-without-port, local=embedded, eu=1.2.3.4:5",
      [&](const std::string& l) { lines.push_back(l); });
  ASSERT_EQ(list.regions().size(), 3u);
  EXPECT_EQ(list.Default().code, "eu");
  EXPECT_EQ(list.Default().address, (Endpoint{"203.0.113.5", 7777}));
  EXPECT_EQ(list.Find("lan")->address, (Endpoint{"192.168.1.20", 7777}));
  EXPECT_TRUE(list.Find("local")->embedded());
  EXPECT_EQ(list.Find("us"), nullptr);
  EXPECT_EQ(lines.size(), 3u);  // "broken", the port-less host, and the second "eu"
  // ToString() must write text that Parse() reads back to the same list, the embedded entry
  // included.
  EXPECT_EQ(RegionList::Parse(list.ToString()).regions(), list.regions());
}

TEST(RelayRegions, NothingUsableFallsBackToTheEmbeddedRelay) {
  // Four ways to hold no region: no text, only blanks between commas, no "=", and an address
  // without a port.
  for (const char* text : {"", " , ", "nonsense", "a=b"}) {
    RegionList list = RegionList::Parse(text);
    ASSERT_EQ(list.regions().size(), 1u) << text;
    EXPECT_TRUE(list.Default().embedded()) << text;
  }
}

}  // namespace
}  // namespace hb::net
