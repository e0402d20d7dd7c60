// RPCs through views on several Worlds: local run inside the send, order, buffering, checks,
// and the calls a view serves from its components' declarations.
#include "net/net_harness.h"

#include "net/protocol/Codec.h"

namespace hb::net::testing {
namespace {

TEST_F(NetworkTest, ACallToAllFromAPeerAloneRunsOnceInsideTheSend) {
  Peer& a = Connected("A");
  MakeRoom({&a});
  MoveRoomTo({&a}, "Garage");
  auto* keypad = a.Find<KeypadStandIn>("Keypad");
  keypad->GetComponent<NetworkView>()->Rpc("AddKeyRPC", RpcTarget::All, 7);
  EXPECT_EQ(keypad->digits, std::vector<int>{7});  // before any frame
  Run(0.3f);
  EXPECT_EQ(keypad->digits, std::vector<int>{7});
}

TEST_F(NetworkTest, OneSendersCallsRunInSendOrderOnEveryPeer) {
  // With up to 80 ms of jitter, calls sent a few frames apart could swap places on the way if
  // nothing kept them in sequence.
  LinkConditions jittery{0.03f, 0.08f, 0};
  Peer& a = Connected("A", jittery);
  Peer& b = Connected("B", jittery);
  Peer& c = Connected("C", jittery);
  Peer& d = Connected("D", jittery);
  MakeRoom({&a, &b, &c, &d});
  MoveRoomTo({&a, &b, &c, &d}, "Garage");
  // The neighbouring equal digits, 9 9 and 3 3, show that identical calls in a row are neither
  // merged nor dropped as repeats.
  std::vector<int> typed = {4, 1, 9, 9, 0, 2, 7, 3, 3, 8};
  auto* view = c.Find<NetworkView>("Keypad");
  for (size_t i = 0; i < typed.size(); ++i) {
    view->Rpc("AddKeyRPC", RpcTarget::All, typed[i]);
    // A frame runs after indices 0, 3, 6 and 9, so the digits leave in the groups 4, then 1 9 9,
    // then 0 2 7, then 3 3 8. This covers the order within a frame and across frames.
    if (i % 3 == 0) Frame();  // some in one frame, some spread out
  }
  ASSERT_TRUE(RunUntil([&] {
    for (auto& p : peers)
      if (p->Find<KeypadStandIn>("Keypad")->digits.size() < typed.size()) return false;
    return true;
  }));
  for (auto& p : peers) EXPECT_EQ(p->Find<KeypadStandIn>("Keypad")->digits, typed) << p->net->nickname();
}

TEST_F(NetworkTest, ALateJoinerGetsBufferedCallsBeforeLiveOnesButNotThoseOfALeaver) {
  Peer& a = Connected("A");
  Peer& b = Connected("B");
  Peer& late = Connected("Late");
  MakeRoom({&a, &b});
  GameObject* aPlayer = a.net->Instantiate("Player", {}, {});
  GameObject* bPlayer = b.net->Instantiate("Player", {}, {});
  aPlayer->GetComponent<NetworkView>()->Rpc("CharacterModelRpc", RpcTarget::AllBuffered, 70);
  aPlayer->GetComponent<NetworkView>()->Rpc("TakeAxeRPC", RpcTarget::AllBuffered);
  aPlayer->GetComponent<NetworkView>()->Rpc("OpenLock", RpcTarget::All, "red");  // not kept
  bPlayer->GetComponent<NetworkView>()->Rpc("UpdateConnectedPlayerCount", RpcTarget::AllBuffered);
  // Both buffered sets must have reached the service before B leaves. Otherwise B's call could be
  // missing later merely because it never arrived there.
  Run(0.1f);
  b.net->LeaveRoom();
  ASSERT_TRUE(RunUntil([&] { return a.net->PlayerList().size() == 1; }));

  late.net->JoinRoom("123456");
  // One frame puts the join ahead of the next call without waiting for it to complete, so buffered
  // and live calls reach the newcomer close together.
  Frame();
  aPlayer->GetComponent<NetworkView>()->Rpc("OpenLock", RpcTarget::All, "blue");  // live, after the join
  ASSERT_TRUE(RunUntil([&] { return late.Ran().size() >= 3; }));
  // Three calls are expected. The extra time lets a wrongly kept fourth one, the red lock or B's
  // count, show up before the exact comparison.
  Run(0.1f);
  EXPECT_EQ(late.Ran(), (std::vector<std::string>{"CharacterModelRpc 70", "TakeAxeRPC", "OpenLock blue"}));
  ASSERT_EQ(late.Players().size(), 1u);  // A's; B's object left with B
  EXPECT_EQ(late.Players()[0]->GetComponent<PlayerSetupStandIn>()->model, 70);
}

TEST_F(NetworkTest, SpawnedViewsHaveOneIdEverywhereAndAreMineOnlyOnTheOwner) {
  Peer& a = Connected("A");
  Peer& b = Connected("B");
  MakeRoom({&a, &b});
  GameObject* mine = b.net->Instantiate("Player", {3, 0, 4}, Quat::Euler(0, 90, 0));
  ASSERT_TRUE(RunUntil([&] { return a.Players().size() == 1; }));
  NetworkView* local = mine->GetComponent<NetworkView>();
  NetworkView* remote = a.Players()[0]->GetComponent<NetworkView>();
  EXPECT_EQ(local->viewId(), remote->viewId());
  // The owner can be read from the id itself: B joined second, so the result is 2.
  EXPECT_EQ(ViewOwnerActor(local->viewId()), 2);
  EXPECT_TRUE(local->isMine());
  EXPECT_FALSE(remote->isMine());
  EXPECT_EQ(remote->Owner()->nickname, "B");
  // Read as soon as the copy exists, so the pose has to come with the spawn and not from later
  // movement updates.
  EXPECT_EQ(a.Players()[0]->transform().position(), (Vec3{3, 0, 4}));
  // Scene views are the room's: "mine" on the room host.
  MoveRoomTo({&a, &b}, "Garage");
  EXPECT_TRUE(a.Find<NetworkView>("Keypad")->isMine());
  EXPECT_FALSE(b.Find<NetworkView>("Keypad")->isMine());
}

// The other three nicknames differ from "Ann" by case, by a trailing space and by an extra
// character. A comparison that ignores case, trims or matches prefixes would make one of them
// count as chased.
TEST_F(NetworkTest, ANameArgumentMatchesOnlyThePeerWithExactlyThatNickname) {
  Peer& a = Connected("Ann");
  Peer& b = Connected("ann");
  Peer& c = Connected("Ann ");
  Peer& d = Connected("Ann2");
  MakeRoom({&a, &b, &c, &d});
  MoveRoomTo({&a, &b, &c, &d}, "Garage");
  b.Find<NetworkView>("Granny")->Rpc("FollowPlayerRPC", RpcTarget::All, "Ann");
  // A count of 0 proves nothing on a peer that has not run the call yet, so all four are awaited
  // first.
  ASSERT_TRUE(RunUntil([&] {
    for (auto& p : peers)
      if (p->Ran().empty()) return false;
    return true;
  }));
  EXPECT_EQ(a.Find<GrannyStandIn>("Granny")->chasedMe, 1);
  for (Peer* p : {&b, &c, &d}) EXPECT_EQ(p->Find<GrannyStandIn>("Granny")->chasedMe, 0) << p->net->nickname();
}

TEST_F(NetworkTest, BadCallsAreDroppedWithALineAndThePeerGoesOn) {
  Peer& a = Connected("A");
  Peer& b = Connected("B");
  MakeRoom({&a, &b});
  MoveRoomTo({&a, &b}, "Garage");
  auto* view = b.Find<NetworkView>("Keypad");

  // Refused at the sender: unknown method, wrong types, wrong target.
  view->Rpc("OpenSesame", RpcTarget::All);
  // A float is not converted to the declared int; the argument types have to match.
  view->Rpc("AddKeyRPC", RpcTarget::All, 1.5f);
  // The arguments fit here, but the declaration also fixes the target, so asking for buffering is
  // refused.
  view->Rpc("AddKeyRPC", RpcTarget::AllBuffered, 1);
  EXPECT_TRUE(b.Logged("OpenSesame sent on view 5 (Keypad) dropped: no component of the object declares it"));
  EXPECT_TRUE(b.Logged("arguments (float), expected AddKeyRPC(int)"));
  EXPECT_TRUE(b.Logged("it is sent to all peers, not to all peers, buffered"));
  // The checks come before the local run, so a refused call leaves no trace at its sender either.
  EXPECT_TRUE(b.Find<KeypadStandIn>("Keypad")->digits.empty());

  // Refused at a receiver: what a modified client might send.
  auto inject = [&](RpcCall call) {
    // Calls belong to a scene. The room has moved once, to Garage, so 1 marks these as current and
    // they are judged by their own faults, not by their scene.
    call.sceneSeq = 1;
    ByteBuffer bytes;
    ASSERT_TRUE(Codec::Encode(ClientMessage{call}, bytes));
    hub.InjectToServer(2, bytes);
  };
  inject({kKeypadView, 0, RpcTarget::All, "OpenSesame", {}});
  inject({kKeypadView, 0, RpcTarget::All, "AddKeyRPC", {std::string("1")}});
  inject({77, 0, RpcTarget::All, "AddKeyRPC", {int32_t{1}}});
  const uint8_t garbage[] = {0x0a, 5, 1, 0, 200, 'x'};
  hub.InjectToServer(2, garbage);
  // Sent last, the valid call also marks the end of the bad ones: once A has run it, the earlier
  // ones have been dealt with. It shows as well that B's connection survived them.
  view->Rpc("AddKeyRPC", RpcTarget::All, 6);
  ASSERT_TRUE(RunUntil([&] { return !a.Find<KeypadStandIn>("Keypad")->digits.empty(); }));
  EXPECT_EQ(a.Find<KeypadStandIn>("Keypad")->digits, std::vector<int>{6});
  EXPECT_TRUE(a.Logged("OpenSesame arrived on view 5 (Keypad) dropped: no component of the object declares it"));
  EXPECT_TRUE(a.Logged("arguments (string), expected AddKeyRPC(int)"));
  EXPECT_TRUE(a.Logged("Dropped AddKeyRPC from actor 2: no view 77 here"));
  // The three injected calls were well formed and were refused by the receivers, so the hub counts
  // just the raw bytes.
  EXPECT_EQ(hub.malformedCount(), 1u);
}

TEST_F(NetworkTest, ACallOnAnotherPlayersViewRunsWithItsTrueSenderOnlyWhenTheViewDeclaresIt) {
  Peer& a = Connected("A");
  Peer& b = Connected("B");
  Peer& c = Connected("C");
  MakeRoom({&a, &b, &c});
  GameObject* aPlayer = a.net->Instantiate("Player", {0, 0, 0}, Quat{});
  const uint32_t aView = aPlayer->GetComponent<NetworkView>()->viewId();
  ASSERT_TRUE(RunUntil([&] { return b.Players().size() == 1 && c.Players().size() == 1; }));
  std::vector<int> senders;
  // The observer reports sends as well; the filter keeps the calls that arrived at C.
  c.net->rpcObserver = [&](const RpcEvent& e) {
    if (!e.sent) senders.push_back(e.sender);
  };

  // B (actor 2) aims calls at A's player view: the relay passes them on, stamped with B.
  auto inject = [&](RpcCall call) {
    ByteBuffer bytes;
    ASSERT_TRUE(Codec::Encode(ClientMessage{call}, bytes));
    hub.InjectToServer(2, bytes);
  };
  inject({aView, 0, RpcTarget::All, "AddKeyRPC", {int32_t{1}}});        // declared on another kind of view
  inject({aView, 0, RpcTarget::All, "DamageRPC", {std::string("50")}});  // wrong arguments
  inject({aView, 0, RpcTarget::All, "DamageRPC", {int32_t{20}, false}});
  ASSERT_TRUE(RunUntil([&] { return !c.Ran().empty(); }));
  // The wait above looks at C alone; this gives A time to handle the same calls.
  Run(0.1f);
  // B is left out because injecting at the hub skips the local run that its own send would have
  // made.
  for (Peer* p : {&a, &c}) {
    EXPECT_EQ(p->Ran(), std::vector<std::string>{"DamageRPC 20"}) << p->net->nickname();
    EXPECT_TRUE(p->Logged("AddKeyRPC arrived on view " + std::to_string(aView))) << p->net->nickname();
    EXPECT_TRUE(p->Logged("expected DamageRPC(int, bool)")) << p->net->nickname();
  }
  // A single entry also shows that the two dropped calls were not reported to the observer.
  EXPECT_EQ(senders, std::vector<int>{2});  // the handler sees B, whatever view it came on
}

TEST_F(NetworkTest, AViewServesTheDeclaredCallsOfItsObjectsComponentsEachNameOnce) {
  Peer& a = AddPeer("A");
  World::Scope scope(*a.world);
  GameObject* g = a.world->CreateObject("Thing");
  auto* view = g->AddComponent<NetworkView>(9);
  EXPECT_TRUE(view->handlers().empty());
  g->AddComponent<KeypadStandIn>();  // declares two calls; added after the view
  // The view existed first, so it has to take in the handlers of components added later.
  EXPECT_EQ(view->handlers().size(), 2u);
  g->AddComponent<GrannyStandIn>();
  g->AddComponent<KeypadStandIn>();  // the same two names again
  // The total is 2 from the first keypad, 1 from Granny and 0 from the second keypad, whose names
  // are taken.
  EXPECT_EQ(view->handlers().size(), 3u);
  EXPECT_TRUE(a.Logged("RPC Keypad.KeyCorrect refused: object Thing has a handler of that name already"));
  view->Rpc("AddKeyRPC", RpcTarget::All, 3);
  EXPECT_EQ(g->GetComponent<KeypadStandIn>()->digits, std::vector<int>{3});  // the first keypad's
}

// A component sends by naming its member function: the name and target come from its class's
// declaration, and an object without a view runs the call here alone.
TEST_F(NetworkTest, ADeclaredSendTakesNameAndTargetFromTheDeclaration) {
  Peer& a = Connected("A");
  Peer& late = Connected("Late");
  MakeRoom({&a});
  GameObject* player = a.net->Instantiate("Player", {}, {});
  auto* setup = player->GetComponent<PlayerSetupStandIn>();
  Rpc(*setup, &PlayerSetupStandIn::CharacterModelRpc, 41);  // buffered by its declaration
  EXPECT_EQ(setup->model, 41);
  late.net->JoinRoom("123456");
  // Late joined after the call was made, so receiving it at all shows that the buffered target
  // came from the declaration.
  ASSERT_TRUE(RunUntil([&] { return !late.Ran().empty(); }));
  EXPECT_EQ(late.Ran(), std::vector<std::string>{"CharacterModelRpc 41"});

  World::Scope scope(*a.world);
  auto* alone = a.world->CreateObject("NoView")->AddComponent<PlayerRayStandIn>();
  // No frame follows, so the call must have run inside the send for the next check to hold.
  Rpc(*alone, &PlayerRayStandIn::DropItem, "key", Vec3{1, 2, 3});
  EXPECT_EQ(alone->calls, std::vector<std::string>{"DropItem key (1, 2, 3)"});
}

}  // namespace
}  // namespace hb::net::testing
