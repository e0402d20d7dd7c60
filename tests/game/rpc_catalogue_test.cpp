// The game's RPC table against the components that exist: every class that is built registers
// every call the table gives it, with the table's argument types, and nothing outside the table.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "garage_fixture.h"
#include "net/RpcCatalogue.h"

namespace hb::testing {
namespace {

TEST(RpcCatalogue, EveryBuiltClassRegistersExactlyItsCallsWithTheirTypes) {
  GaragePeers peers;
  peers.Add({"Ann"});
  std::map<std::string, std::set<std::string>> registered;  // class -> methods, over menu and garage
  auto collect = [&](World& w) {
    for (auto* view : w.FindObjectsOfType<net::NetworkView>(true))
      for (const net::RpcHandler& h : view->handlers()) {
        ASSERT_NE(h.entry, nullptr) << h.method;
        const net::RpcEntry* entry = net::RpcCatalogue::Find(h.entry->className, h.method);
        ASSERT_EQ(entry, h.entry) << h.method << " is registered outside the table";
        EXPECT_TRUE(entry->Accepts(h.types)) << entry->Describe();
        registered[std::string(entry->className)].insert(h.method);
      }
  };
  collect(*peers.worlds[0]);  // the menu
  peers.IntoGarage();
  collect(*peers.worlds[0]);  // the garage with a spawned player
  // These classes are complete: every call of the table must be there.
  for (const char* cls : {"MenuNetworkManager", "GarageManager", "PlayerSetup", "FirstPersonController"}) {
    std::set<std::string> want;
    for (const net::RpcEntry& e : net::RpcCatalogue::All())
      if (e.className == cls) want.insert(std::string(e.method));
    EXPECT_FALSE(want.empty()) << cls;
    EXPECT_EQ(registered[cls], want) << cls;
  }
  // The player's interaction component carries the garage's calls already.
  for (const char* m : {"ChangeGarageRadio", "StartSchoolOperationRPC"}) EXPECT_TRUE(registered["PlayerRay"].count(m)) << m;
}

}  // namespace
}  // namespace hb::testing
