// The game's RPC table against the components that exist: every class that is built declares
// every call the table gives it, with the table's argument types, target and kind of view, and
// nothing outside the table.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/RpcCatalogue.h"
#include "game/computer/ComputerManager.h"
#include "game/computer/YesButton.h"
#include "game/enemies/BallgagClownManager.h"
#include "game/enemies/CreatureManager.h"
#include "game/enemies/EvilDollControllerManager.h"
#include "game/enemies/GrannyManager.h"
#include "garage_fixture.h"

namespace hb::testing {
namespace {

TEST(RpcCatalogue, EveryBuiltClassDeclaresExactlyItsCallsAsTheTableHasThem) {
  GaragePeers peers;
  peers.Add({"Ann"});
  std::map<std::string, std::set<std::string>> declared;  // class -> methods, over menu and garage
  auto collect = [&](World& w) {
    for (GameObject* g : w.objects())
      for (const auto& c : g->components())
        if (const net::NetworkCalls* calls = net::NetworkCallsOf(*c))
          for (const net::DeclaredRpc& rpc : calls->rpcs()) {
            EXPECT_EQ(RpcCatalogue::Compare(c->TypeName(), rpc), "");
            declared[c->TypeName()].insert(rpc.call.name);
          }
  };
  collect(*peers.worlds[0]);  // the menu
  peers.IntoGarage();
  collect(*peers.worlds[0]);  // the garage with a spawned player
  // These classes are complete: every call of the table must be there.
  for (const char* cls : {"MenuNetworkManager", "GarageManager", "LaptopManager", "PlayerSetup", "FirstPersonController"}) {
    std::set<std::string> want;
    for (const RpcEntry& e : RpcCatalogue::All())
      if (e.className == cls) want.insert(std::string(e.method));
    EXPECT_FALSE(want.empty()) << cls;
    EXPECT_EQ(declared[cls], want) << cls;
  }
  // The player's interaction component carries the calls of the garage, the laptop seat, the
  // flashlight, the relays, health and waking already; those of weapons and doors come with them.
  for (const char* m : {"ChangeGarageRadio", "StartSchoolOperationRPC", "SitChairRPC", "UpChairRPC", "OpenDatabaseRPC",
                        "CloseDatabaseRPC", "OpenSchoolContentRPC", "CharacterLightController", "WeirdSfxTime",
                        "OpenComputerRPC", "TakeRitualItem", "PutRitualObjectRPC", "DamageRPC", "ConvertToDollRPC",
                        "loadgaragesceneRPC", "ChangeHideSituationRPC", "YouAreWakingRPC", "WakingCanceledRPC",
                        "WakingCompletedRPC", "CarriedRPC", "DropPlayerRPC", "SitChairRPC2", "UpChairRPC2",
                        "CloseRainEffectRPC"})
    EXPECT_TRUE(declared["PlayerRay"].count(m)) << m;
}

// Enemy managers live in the level, not in the menu or the garage: held against the table by class.
TEST(RpcCatalogue, TheEnemyManagersDeclareTheirRowsAsTheTableHasThem) {
  auto check = [](const char* cls, const ComponentCalls* calls, bool complete) {
    std::set<std::string> declared, want;
    for (const net::DeclaredRpc& rpc : static_cast<const net::NetworkCalls*>(calls)->rpcs()) {
      EXPECT_EQ(RpcCatalogue::Compare(cls, rpc), "");
      declared.insert(rpc.call.name);
    }
    for (const RpcEntry& e : RpcCatalogue::All())
      if (e.className == cls) want.insert(std::string(e.method));
    if (complete) {
      EXPECT_EQ(declared, want) << cls;
    }
  };
  check("GrannyManager", CallsOf<GrannyManager>(), true);
  check("EvilDollControllerManager", CallsOf<EvilDollControllerManager>(), false);
  check("ComputerManager", CallsOf<ComputerManager>(), true);
  check("YesButton", CallsOf<YesButton>(), true);
  check("BallgagClownManager", CallsOf<BallgagClownManager>(), true);
  check("CreatureManager", CallsOf<CreatureManager>(), true);
}

// A class whose declaration strays from the table, as a slip in a new component would.
class StrayKeypad : public Behaviour {
  HB_COMPONENT(Keypad)
 public:
  static void Declare(net::NetworkCalls& calls) {
    using enum net::RpcTarget;
    using enum net::ViewKind;
    calls.Rpc("KeyCorrect", &StrayKeypad::KeyCorrect, All, Scene);
    calls.Rpc("TakeAxeRPC", &StrayKeypad::TakeAxeRPC, All, Scene);
    calls.Rpc("AddKeyRPC", &StrayKeypad::AddKeyRPC, AllBuffered, Scene);
    calls.Rpc("WrongKeyCode", &StrayKeypad::WrongKeyCode, All, PlayerObject);
  }
  void KeyCorrect(int) {}
  void TakeAxeRPC() {}
  void AddKeyRPC(int) {}
  void WrongKeyCode() {}
};

TEST(RpcCatalogue, ADeclarationThatStraysFromTheTableIsNamed) {
  const auto& rpcs = static_cast<const net::NetworkCalls*>(CallsOf<StrayKeypad>())->rpcs();
  ASSERT_EQ(rpcs.size(), 4u);
  EXPECT_EQ(RpcCatalogue::Compare("Keypad", rpcs[0]), "Keypad.KeyCorrect(int): the table has KeyCorrect()");
  EXPECT_EQ(RpcCatalogue::Compare("Keypad", rpcs[1]), "Keypad.TakeAxeRPC(): not in the table");
  EXPECT_EQ(RpcCatalogue::Compare("Keypad", rpcs[2]), "Keypad.AddKeyRPC(int): the table sends it to another target");
  EXPECT_EQ(RpcCatalogue::Compare("Keypad", rpcs[3]),
            "Keypad.WrongKeyCode(): the table carries it on another kind of view");
}

TEST(RpcCatalogue, EveryEntryIsUniqueAndWellFormed) {
  std::set<std::string> seen;
  for (const RpcEntry& s : RpcCatalogue::All()) {
    EXPECT_TRUE(seen.insert(std::string(s.className) + "." + std::string(s.method)).second) << s.method;
    EXPECT_EQ(s.signature.find_first_not_of("ifbsv"), std::string_view::npos) << s.method;
    EXPECT_EQ(RpcCatalogue::Find(s.className, s.method), &s);
  }
  // The buffered calls are exactly the four a later peer must see on an existing player object.
  std::set<std::string> buffered;
  for (const RpcEntry& s : RpcCatalogue::All())
    if (s.target == net::RpcTarget::AllBuffered) buffered.insert(std::string(s.method));
  EXPECT_EQ(buffered, (std::set<std::string>{"UpdateConnectedPlayerCount", "CharacterModelRpc", "TakeRevolverRPC", "TakeAxeRPC"}));
  EXPECT_EQ(RpcCatalogue::Find("GrannyManager", "NewRandPosRPC")->signature, "iii");
  EXPECT_EQ(RpcCatalogue::Find("EvilDollControllerManager", "NewRandPosRPC")->signature, "iiii");
  EXPECT_EQ(RpcCatalogue::Find("PlayerRay", "DropItem")->Describe(), "DropItem(string, vector3)");
}

}  // namespace
}  // namespace hb::testing
