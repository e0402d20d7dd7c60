// Scene synchronisation, level loading and the scene each call and spawn belongs to.
#include "net/net_harness.h"

namespace hb::net::testing {
namespace {

TEST_F(NetworkTest, TheHostsLoadTakesTheRoomAlongWithProgress) {
  Peer& a = Connected("A");
  Peer& b = Connected("B");
  Peer& c = Connected("C");
  MakeRoom({&a, &b, &c});
  b.world->scenes().minimumLoadSeconds = 0.5f;
  EXPECT_TRUE(a.net->LoadLevel(1));
  std::vector<float> progress;
  ASSERT_TRUE(RunUntil([&] {
    if (b.world->scenes().isLoading()) progress.push_back(b.net->levelLoadingProgress());
    return a.scene() == "Garage" && b.scene() == "Garage" && c.scene() == "Garage";
  }));
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_GT(progress.size(), 20u);  // half a second of frames
  EXPECT_GT(progress.back(), 0.8f);
  EXPECT_LT(progress.back(), 1.0f);
  EXPECT_EQ(b.net->levelLoadingProgress(), 1.0f);

  // A direct load by scene index counts as well.
  a.world->scenes().Load(2);
  ASSERT_TRUE(RunUntil([&] { return b.scene() == "SchoolSun" && c.scene() == "SchoolSun"; }));
}

TEST_F(NetworkTest, APeerAlreadyLoadingTheHostsSceneDoesNotLoadItTwice) {
  Peer& a = Connected("A");
  Peer& b = Connected("B");
  MakeRoom({&a, &b});
  MoveRoomTo({&a, &b}, "Garage");
  // As on the school operation call: every peer loads the level itself, the host too.
  b.world->scenes().minimumLoadSeconds = 0.3f;
  uint64_t before = b.world->scenes().generation();
  a.net->LoadLevel("SchoolSun");
  b.net->LoadLevel("SchoolSun");
  ASSERT_TRUE(RunUntil([&] { return b.scene() == "SchoolSun" && !b.world->scenes().isLoading(); }));
  Run(0.5f);
  EXPECT_EQ(b.world->scenes().generation(), before + 1);
  // And its scene is the room's: its calls reach the host.
  b.Find<NetworkView>("Keypad")->Rpc("AddKeyRPC", RpcTarget::All, 5);
  ASSERT_TRUE(RunUntil([&] { return !a.Find<KeypadStandIn>("Keypad")->digits.empty(); }));
}

TEST_F(NetworkTest, TrafficDuringAPeersLoadWaitsAndLandsInTheNewScene) {
  Peer& a = Connected("A", {0.02f, 0, 0});
  Peer& b = Connected("B", {0.02f, 0, 0});
  MakeRoom({&a, &b});
  MoveRoomTo({&a, &b}, "Garage");
  auto* oldKeypad = b.Find<KeypadStandIn>("Keypad");
  b.world->scenes().minimumLoadSeconds = 1.0f;  // B is slow to load

  a.net->LoadLevel("SchoolSun");
  ASSERT_TRUE(RunUntil([&] { return a.scene() == "SchoolSun" && b.world->scenes().isLoading(); }));
  a.net->Instantiate("Player", {1, 2, 3}, {});
  a.Find<NetworkView>("Keypad")->Rpc("AddKeyRPC", RpcTarget::All, 3);
  Run(0.3f);
  ASSERT_TRUE(b.world->scenes().isLoading());
  EXPECT_EQ(b.scene(), "Garage");
  EXPECT_TRUE(oldKeypad->digits.empty());  // never the old scene's keypad
  EXPECT_TRUE(b.Players().empty());

  ASSERT_TRUE(RunUntil([&] { return b.scene() == "SchoolSun" && !b.Players().empty(); }));
  EXPECT_EQ(b.Ran(), std::vector<std::string>{"AddKeyRPC 3 in SchoolSun"});
  EXPECT_EQ(b.Players()[0]->transform().position(), (Vec3{1, 2, 3}));
}

TEST_F(NetworkTest, CallsMadeInALeftSceneNeverReachTheNextOne) {
  Peer& a = Connected("A", {0.05f, 0, 0});
  Peer& b = Connected("B", {0.05f, 0, 0});
  MakeRoom({&a, &b});
  MoveRoomTo({&a, &b}, "Garage");
  // B types a digit in the garage just as the host takes the room to the school: the host
  // arrives there before B's call does.
  a.net->LoadLevel("SchoolSun");
  b.Find<NetworkView>("Keypad")->Rpc("AddKeyRPC", RpcTarget::All, 8);
  ASSERT_TRUE(RunUntil([&] { return a.scene() == "SchoolSun" && b.scene() == "SchoolSun"; }));
  Run(0.5f);
  EXPECT_TRUE(a.Find<KeypadStandIn>("Keypad")->digits.empty());
  for (const std::string& ran : a.Ran()) EXPECT_EQ(ran.find("in SchoolSun"), std::string::npos) << ran;
}

TEST_F(NetworkTest, SceneChangeDropsTheOldScenesSpawnsAndBufferedCallsForLaterJoiners) {
  Peer& a = Connected("A");
  Peer& late = Connected("Late");
  MakeRoom({&a});
  MoveRoomTo({&a}, "Garage");
  GameObject* p = a.net->Instantiate("Player", {}, {});
  p->GetComponent<NetworkView>()->Rpc("TakeAxeRPC", RpcTarget::AllBuffered);
  Run(0.1f);
  MoveRoomTo({&a}, "SchoolSun");
  GameObject* q = a.net->Instantiate("Player", {}, {});
  q->GetComponent<NetworkView>()->Rpc("CharacterModelRpc", RpcTarget::AllBuffered, 12);
  Run(0.1f);

  late.net->JoinRoom("123456");
  ASSERT_TRUE(RunUntil([&] { return late.scene() == "SchoolSun" && !late.Players().empty(); }));
  Run(0.2f);
  EXPECT_EQ(late.Players().size(), 1u);
  EXPECT_EQ(late.Ran(), std::vector<std::string>{"CharacterModelRpc 12"});
}

// The other peers load the level themselves, as on the school operation call, but the host leaves
// (or its connection drops) before it loads: the new host moves the room to the scene it is in, so
// spawns and calls flow between the peers there again.
TEST_F(NetworkTest, ANewHostConfirmsTheSceneItsPeersLoadedThemselves) {
  struct Case {
    const char* name;
    bool drop;           // the host's connection drops instead of a leave
    bool leaveAfterLoad;  // the others are in the level already when the host goes
  };
  for (Case c : {Case{"leaves", false, false}, Case{"drops", true, false}, Case{"leaves after the load", false, true},
                 Case{"drops after the load", true, true}}) {
    SCOPED_TRACE(c.name);
    peers.clear();
    Peer& a = Connected("A", {0.05f, 0, 0});
    const ConnectionId hostLink = hub.lastConnectionId();
    Peer& b = Connected("B", {0.05f, 0, 0});
    Peer& d = Connected("D", {0.05f, 0, 0});
    MakeRoom({&a, &b, &d});
    MoveRoomTo({&a, &b, &d}, "Garage");
    auto goes = [&] {
      if (c.drop) hub.Drop(hostLink);
      else a.net->LeaveRoom();
    };
    if (!c.leaveAfterLoad) goes();
    b.net->LoadLevel("SchoolSun");
    d.net->LoadLevel("SchoolSun");
    if (c.leaveAfterLoad) {
      ASSERT_TRUE(RunUntil([&] { return b.scene() == "SchoolSun" && d.scene() == "SchoolSun"; }));
      b.net->Instantiate("Player", {1, 2, 3}, {});  // waits for the room to be in the level
      goes();
    }
    ASSERT_TRUE(RunUntil([&] { return b.net->IsRoomHost() && b.scene() == "SchoolSun" && d.scene() == "SchoolSun"; }));
    if (!c.leaveAfterLoad) b.net->Instantiate("Player", {1, 2, 3}, {});
    d.Find<NetworkView>("Keypad")->Rpc("AddKeyRPC", RpcTarget::All, 4);
    ASSERT_TRUE(RunUntil([&] { return d.Players().size() == 1 && !b.Find<KeypadStandIn>("Keypad")->digits.empty(); }));
    EXPECT_EQ(d.Players()[0]->transform().position(), (Vec3{1, 2, 3}));
  }
}

TEST_F(NetworkTest, ALeavingPeerLoadsNothingByItself) {
  Peer& a = Connected("A");
  Peer& b = Connected("B");
  MakeRoom({&a, &b});
  MoveRoomTo({&a, &b}, "Garage");
  b.net->LeaveRoom();
  ASSERT_TRUE(RunUntil([&] { return !b.net->InRoom(); }));
  a.net->LoadLevel("SchoolSun");
  Run(0.5f);
  EXPECT_EQ(a.scene(), "SchoolSun");
  EXPECT_EQ(b.scene(), "Garage");
}

}  // namespace
}  // namespace hb::net::testing
