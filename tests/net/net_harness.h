#pragma once
// Several Worlds on one loopback hub, with small stand-ins for the game's networked components.
// The stand-ins carry the class names and calls of the game's protocol and write "ran <call>" log
// lines, so a test reads what ran on a peer, and in which order, from that peer's log.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "net/AnimatorReplicator.h"
#include "net/Network.h"
#include "net/NetworkView.h"
#include "net/TransformReplicator.h"
#include "net/loopback/LoopbackHub.h"

namespace hb::net::testing {

inline void Ran(Component& c, const std::string& what) { c.world().log().Write("ran " + what); }

/// The keypad's scene view: digits in typed order.
class KeypadStandIn : public Behaviour {
  HB_COMPONENT(Keypad)
 public:
  std::vector<int> digits;
  static void Declare(NetworkCalls& calls) {
    calls.Rpc("AddKeyRPC", &KeypadStandIn::AddKeyRPC, RpcTarget::All, ViewKind::Scene);
    calls.Rpc("KeyCorrect", &KeypadStandIn::KeyCorrect, RpcTarget::All, ViewKind::Scene);
  }
  void AddKeyRPC(int key) {
    digits.push_back(key);
    Ran(*this, "AddKeyRPC " + std::to_string(key) + " in " + world().scenes().activeName());
  }
  void KeyCorrect() { Ran(*this, "KeyCorrect"); }
};

/// A scene-view manager whose call names a player: it notes when the name is this peer's.
class GrannyStandIn : public Behaviour {
  HB_COMPONENT(GrannyManager)
 public:
  int chasedMe = 0;
  static void Declare(NetworkCalls& calls) {
    calls.Rpc("FollowPlayerRPC", &GrannyStandIn::FollowPlayerRPC, RpcTarget::All, ViewKind::Scene);
  }
  void FollowPlayerRPC(const std::string& playerName) {
    if (playerName == Network::Of(world())->nickname()) ++chasedMe;
    Ran(*this, "FollowPlayerRPC " + playerName);
  }
};

/// The player object's interaction component.
class PlayerRayStandIn : public Behaviour {
  HB_COMPONENT(PlayerRay)
 public:
  std::vector<std::string> calls;
  static void Declare(NetworkCalls& d) {
    constexpr ViewKind kPlayer = ViewKind::PlayerObject;
    d.Rpc("UpdateConnectedPlayerCount", &PlayerRayStandIn::UpdateConnectedPlayerCount, RpcTarget::AllBuffered, kPlayer);
    d.Rpc("TakeAxeRPC", &PlayerRayStandIn::TakeAxeRPC, RpcTarget::AllBuffered, kPlayer);
    d.Rpc("OpenLock", &PlayerRayStandIn::OpenLock, RpcTarget::All, kPlayer);
    d.Rpc("DamageRPC", &PlayerRayStandIn::DamageRPC, RpcTarget::All, kPlayer);
    d.Rpc("DropItem", &PlayerRayStandIn::DropItem, RpcTarget::All, kPlayer);
  }
  void Note(const std::string& what) {
    calls.push_back(what);
    Ran(*this, what);
  }
  void UpdateConnectedPlayerCount() { Note("UpdateConnectedPlayerCount"); }
  void TakeAxeRPC() { Note("TakeAxeRPC"); }
  void OpenLock(std::string color) { Note("OpenLock " + color); }
  void DamageRPC(int damage, bool shot) { Note("DamageRPC " + std::to_string(damage) + (shot ? " shot" : "")); }
  void DropItem(const std::string& item, const Vec3& at) { Note("DropItem " + item + " " + ToString(Value(at))); }
};

/// The player object's set-up: the character model arrives buffered.
class PlayerSetupStandIn : public Behaviour {
  HB_COMPONENT(PlayerSetup)
 public:
  int model = 0;
  static void Declare(NetworkCalls& calls) {
    calls.Rpc("CharacterModelRpc", &PlayerSetupStandIn::CharacterModelRpc, RpcTarget::AllBuffered, ViewKind::PlayerObject);
  }
  void CharacterModelRpc(int id) {
    model = id;
    Ran(*this, "CharacterModelRpc " + std::to_string(id));
  }
};

/// Records every network event as a line, in order.
class EventLog : public NetworkCallbacks {
 public:
  std::vector<std::string> lines;
  void OnConnected() override { lines.push_back("connected"); }
  void OnDisconnected(DisconnectCause c) override { lines.push_back(std::string("disconnected ") + ToString(c)); }
  void OnJoinedRoom() override { lines.push_back("joined"); }
  void OnLeftRoom(LeftRoomCause c) override { lines.push_back("left " + std::to_string(int(c))); }
  void OnCreateRoomFailed(int code, const std::string&) override { lines.push_back("create failed " + std::to_string(code)); }
  void OnJoinRoomFailed(int code, const std::string&) override { lines.push_back("join failed " + std::to_string(code)); }
  void OnJoinRandomFailed(int code, const std::string&) override { lines.push_back("random failed " + std::to_string(code)); }
  void OnPlayerEnteredRoom(const NetPlayer& p) override { lines.push_back("entered " + p.nickname); }
  void OnPlayerLeftRoom(const NetPlayer& p) override { lines.push_back("player left " + p.nickname); }
  void OnRoomHostChanged(const NetPlayer& p) override { lines.push_back("host " + p.nickname); }
  void OnPlayerPropertiesUpdated(const NetPlayer& p, const PropertyList& changed) override {
    std::string keys;
    for (auto& c : changed) keys += " " + c.key;
    lines.push_back("properties " + p.nickname + keys);
  }
  bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
};

inline constexpr uint32_t kKeypadView = 5;
inline constexpr uint32_t kGrannyView = 6;

/// Scene 0 "Menu" is empty; 1 "Garage" and 2 "SchoolSun" each hold a keypad and a granny manager
/// on scene views 5 and 6. The template "Player" has a view, the interaction and set-up stand-ins
/// and both replicators.
inline void RegisterContent(World& w) {
  auto sceneWithViews = [](World& world) {
    GameObject* keypad = world.CreateObject("Keypad");
    keypad->AddComponent<NetworkView>(kKeypadView);
    keypad->AddComponent<KeypadStandIn>();
    GameObject* granny = world.CreateObject("Granny");
    granny->AddComponent<NetworkView>(kGrannyView);
    granny->AddComponent<GrannyStandIn>();
  };
  w.scenes().Register(0, "Menu", [](World&) {});
  w.scenes().Register(1, "Garage", sceneWithViews);
  w.scenes().Register(2, "SchoolSun", sceneWithViews);
  w.RegisterTemplate("Player", [](World& world) {
    GameObject* root = world.CreateObject("PlayerObject");
    root->AddComponent<NetworkView>();
    root->AddComponent<PlayerRayStandIn>();
    root->AddComponent<PlayerSetupStandIn>();
    root->AddComponent<TransformReplicator>();
    GameObject* model = world.CreateObject("Model", &root->transform());
    model->AddComponent<Animator>();
    root->AddComponent<AnimatorReplicator>();
    return root;
  });
}

struct Peer {
  EventLog events;  // declared first: it outlives the world that calls it
  std::unique_ptr<World> world;
  Network* net = nullptr;

  /// The lines "ran ..." of this peer's log, in order.
  std::vector<std::string> Ran() const {
    std::vector<std::string> out;
    for (auto& l : world->log().lines())
      if (l.rfind("ran ", 0) == 0) out.push_back(l.substr(4));
    return out;
  }
  bool Logged(const std::string& fragment) const { return world->log().Contains(fragment); }
  template <typename T>
  T* Find(const std::string& object) const {
    GameObject* g = world->Find(object);
    return g ? g->GetComponent<T>() : nullptr;
  }
  std::vector<GameObject*> Players() const {
    std::vector<GameObject*> out;
    for (GameObject* g : world->objects())
      if (!g->destroyed() && g->name() == "PlayerObject") out.push_back(g);
    return out;
  }
  const std::string& scene() const { return world->scenes().activeName(); }
};

/// A peer World with the test content, scene 0 loaded, and a Network through the connector that
/// `connect` gives for the new World; its nickname is set and scene sync is on.
inline std::unique_ptr<Peer> MakePeer(const std::string& nickname, uint64_t seed,
                                      const std::function<LinkConnector(World&)>& connect) {
  auto peer = std::make_unique<Peer>();
  WorldOptions o;
  o.name = nickname;
  o.seed = seed;
  o.echoLog = false;
  peer->world = std::make_unique<World>(o);
  LinkConnector connector = connect(*peer->world);  // may set up settings the content reads
  RegisterContent(*peer->world);
  peer->world->scenes().Load(0);
  peer->net = &Network::Install(*peer->world, std::move(connector));
  peer->net->AddCallbackTarget(&peer->events);
  peer->net->SetNickname(nickname);
  peer->net->SetAutomaticallySyncScene(true);
  return peer;
}

/// The first of `members` creates the room, the others join it in order, until every member
/// lists them all. `runUntil(done)` runs frames until done holds and says whether it did.
template <typename RunUntil>
void MakeRoomWith(RunUntil&& runUntil, const std::vector<Peer*>& members, const std::string& room, RoomOptions options) {
  members[0]->net->CreateRoom(room, options);
  ASSERT_TRUE(runUntil([&] { return members[0]->net->InRoom(); }));
  for (size_t i = 1; i < members.size(); ++i) {
    members[i]->net->JoinRoom(room);
    ASSERT_TRUE(runUntil([&] { return members[i]->net->InRoom(); }));
  }
  ASSERT_TRUE(runUntil([&] {
    for (Peer* p : members)
      if (p->net->PlayerList().size() != members.size()) return false;
    return true;
  }));
}

/// The host among `members` loads `scene`, until every member shows it loaded.
template <typename RunUntil>
void MoveRoomWith(RunUntil&& runUntil, const std::vector<Peer*>& members, const std::string& scene) {
  for (Peer* p : members)
    if (p->net->IsRoomHost()) p->net->LoadLevel(scene);
  ASSERT_TRUE(runUntil([&] {
    for (Peer* p : members)
      if (p->scene() != scene || p->world->scenes().isLoading()) return false;
    return true;
  }));
}

class NetworkTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  std::vector<std::string> serviceLog;
  LoopbackHub hub{[this] {
    LoopbackHubOptions o;
    o.seed = 3;
    o.log = [this](const std::string& line) { serviceLog.push_back(line); };
    return o;
  }()};
  std::vector<std::unique_ptr<Peer>> peers;

  Peer& AddPeer(const std::string& nickname, LinkConditions link = {}) {
    peers.push_back(MakePeer(nickname, peers.size() + 1, [&](World&) { return hub.Connector(link); }));
    return *peers.back();
  }
  /// One frame of every world, then the hub.
  void Frame() {
    for (auto& p : peers) p->world->Tick(kFrame);
    hub.Advance(kFrame);
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) Frame();
  }
  /// Runs frames until `done` holds (at most `limit` seconds); returns whether it did.
  bool RunUntil(const std::function<bool()>& done, float limit = 5) {
    for (float t = 0; t < limit; t += kFrame) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  Peer& Connected(const std::string& nickname, LinkConditions link = {}) {
    Peer& p = AddPeer(nickname, link);
    p.net->ConnectUsingSettings();
    EXPECT_TRUE(RunUntil([&p] { return p.net->state() == ClientState::Connected; })) << nickname;
    return p;
  }
  /// The first peer creates the room, the others join it, in order.
  void MakeRoom(const std::vector<Peer*>& members, const std::string& room = "123456", RoomOptions options = {}) {
    MakeRoomWith([this](const std::function<bool()>& done) { return RunUntil(done); }, members, room, options);
  }
  /// Every peer of `members` loads `scene` through the host and waits until all show it.
  void MoveRoomTo(const std::vector<Peer*>& members, const std::string& scene) {
    MoveRoomWith([this](const std::function<bool()>& done) { return RunUntil(done); }, members, scene);
    Run(0.1f);
  }
};

}  // namespace hb::net::testing
