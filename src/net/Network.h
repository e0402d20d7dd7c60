#pragma once
// The per-World client of the room service: connection, rooms, players and their properties,
// RPCs on network views, networked spawning, scene synchronisation and level loading, and
// offline mode. It is a WorldSystem: events received since the last frame are dispatched at the
// start of the frame (one at a time, in arrival order, through NetworkCallbacks), and outgoing
// messages are flushed at the end of the frame.
//
//   Network& net = Network::Install(world, hub.Connector());
//   net.SetNickname("Alice");
//   net.ConnectUsingSettings();           // -> OnConnected
//   net.CreateRoom("123456", {4, false, true});  // -> OnJoinedRoom or OnCreateRoomFailed
//
// Which transport is behind the connector (loopback hub, ENet relay) does not matter here.
//
// Scenes. The room counts its host's scene changes; every call, spawn and state update is stamped
// with the number of the scene it was made in, and is applied only in that scene. While this peer
// loads a scene, what arrives for the scene it still shows is applied there; everything else
// waits and is dispatched in order once the new scene is active. With automatic scene
// synchronisation on, a scene that the room host loads (through LoadLevel, or straight through
// the scene manager) is loaded by every other peer of the room; a peer already loading or showing
// that scene does not load it again. A scene that a peer loads on
// its own takes part in the room once the host moves the room to the same scene; until then what
// its objects send waits. A peer that becomes host in such a scene moves the room there.
//
// Offline mode runs the same room logic inside this Network with no connection: a room can be
// created and joined, the local peer is its host, and RPCs run only here.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Quat.h"
#include "net/NetPlayer.h"
#include "net/NetworkCallbacks.h"
#include "net/RpcEvent.h"
#include "net/protocol/Messages.h"
#include "net/transport/ClientLink.h"

namespace hb {
class GameObject;
class World;
struct LoadOperation;
}  // namespace hb

namespace hb::net {

class LoopbackHub;
class NetworkView;

struct NetworkOptions {
  /// The region of ConnectUsingSettings; empty asks the connector for its default region.
  std::string defaultRegion;
  float pingIntervalSeconds = 1.0f;
  /// Outgoing calls and spawns kept while this peer's scene is not yet the room's.
  size_t maxWaitingMessages = 4096;
};

enum class ClientState : uint8_t { Disconnected, Connecting, Connected, Joining, InRoom, Leaving };

struct RoomInfo {
  std::string name;
  int playerCount = 0;
  int maxPlayers = 0;
  bool listed = true;
  bool open = true;
  bool offline = false;  // a room of offline mode
};

/// Implemented by the replication components: state updates for their view arrive here.
class StateReplicator {
 public:
  virtual ~StateReplicator() = default;
  virtual void OnStateReceived(const StateUpdate& state, int sender) = 0;
};

class Network : public WorldSystem {
 public:
  explicit Network(World& world, NetworkOptions options = {});
  ~Network() override;
  Network(const Network&) = delete;
  Network& operator=(const Network&) = delete;

  /// Adds a Network to the world (or returns the one it has) and sets its connector.
  static Network& Install(World& world, LinkConnector connector, NetworkOptions options = {});
  static Network* Of(World& world);
  /// The Network of World::Current(), or null.
  static Network* Current();

  void SetConnector(LinkConnector connector) { connector_ = std::move(connector); }
  /// Opens links to regions; a caller may open one of its own (a ping probe) beside the connection.
  const LinkConnector& connector() const { return connector_; }

  // ---- connection ----
  /// Connects to the default region. Turns offline mode off first.
  bool ConnectUsingSettings();
  bool ConnectToRegion(const std::string& region);
  /// Ends the connection (or the offline service); OnDisconnected(ClientRequest) follows.
  void Disconnect();
  ClientState state() const { return state_; }
  /// The handshake with the service is done (always true in offline mode).
  bool IsConnected() const;
  /// Connected and able to take room operations and spawns (true in offline mode too).
  bool IsConnectedAndReady() const { return IsConnected(); }
  /// The region code the service reported; it may contain "/" and "*". "offline" in offline mode.
  const std::string& region() const { return region_; }
  /// Round trip to the service in milliseconds, measured every pingIntervalSeconds; 0 offline.
  int GetPing() const { return ping_; }
  DisconnectCause lastDisconnectCause() const { return lastCause_; }
  /// The service's own words for the last disconnect it announced (empty when it gave none).
  const std::string& lastDisconnectReason() const { return lastReason_; }

  // ---- offline mode ----
  /// Only while disconnected. On: a local service; Off: leaves it without events.
  bool SetOfflineMode(bool on);
  bool offlineMode() const { return offline_; }

  // ---- identity ----
  void SetNickname(const std::string& nickname);
  const std::string& nickname() const { return nickname_; }
  /// This peer's actor number in its room; 0 outside a room.
  int localActor() const { return localActor_; }
  /// Whether calls sent now go out to the room (online, in a room, linked to the relay).
  bool SendsToRoom() const { return !offline_ && InRoom() && link_ != nullptr; }

  // ---- rooms ----
  bool CreateRoom(const std::string& name, RoomOptions options = {});
  bool JoinRoom(const std::string& name);
  bool JoinRandomRoom();
  bool LeaveRoom();
  /// Room host only: the removed peer sees OnLeftRoom(Removed).
  bool RemovePlayer(int actor);
  bool InRoom() const { return room_.has_value(); }
  const RoomInfo* CurrentRoom() const { return room_ ? &*room_ : nullptr; }
  /// Room host only.
  bool SetRoomListed(bool listed);
  bool SetRoomOpen(bool open);
  /// Every player of the room in join order (actor order).
  const std::vector<NetPlayer>& PlayerList() const { return players_; }
  std::vector<const NetPlayer*> PlayerListOthers() const;
  const NetPlayer* LocalPlayer() const { return FindPlayer(localActor_); }
  const NetPlayer* FindPlayer(int actor) const;
  bool IsRoomHost() const { return InRoom() && hostActor_ == localActor_; }
  int roomHostActor() const { return hostActor_; }

  // ---- player properties ----
  /// Writes the local player's table (kept from room to room). Every peer of the room sees
  /// OnPlayerPropertiesUpdated with the changed keys; this peer reads the new values at once.
  void SetLocalPlayerProperties(const PropertyList& update);
  /// Only the local player's table can be written; another actor is refused with a log line.
  bool SetPlayerProperties(int actor, const PropertyList& update);
  const PropertyList& localProperties() const { return localProperties_; }

  // ---- scenes ----
  void SetAutomaticallySyncScene(bool on) { autoSync_ = on; }
  bool automaticallySyncScene() const { return autoSync_; }
  /// Loads a scene; the room host with automatic sync on takes the room along.
  bool LoadLevel(int sceneIndex);
  bool LoadLevel(const std::string& sceneName);
  /// Progress of the scene being loaded from 0 to 1 (1 when nothing is loading).
  float levelLoadingProgress() const;

  // ---- spawning ----
  /// Creates the template here, owned by this peer, and a remote copy on every other peer of the
  /// room, with the same view ids. Needs a room (an offline one will do).
  GameObject* Instantiate(const std::string& templateName, Vec3 position, const Quat& rotation);

  // ---- views and calls ----
  NetworkView* FindView(uint32_t viewId) const;
  /// While a call runs: the actor that sent it (this peer's own for a local run).
  int rpcSender() const { return rpcSender_; }

  /// Sees every call this peer sends and every arriving call that runs here (traces, tools).
  std::function<void(const RpcEvent&)> rpcObserver;

  // ---- events ----
  /// Listeners besides the components that derive from NetworkCallbacks (which need nothing).
  void AddCallbackTarget(NetworkCallbacks* target);
  void RemoveCallbackTarget(NetworkCallbacks* target);

  struct Stats {
    uint64_t messagesSent = 0;
    uint64_t messagesReceived = 0;
    uint64_t rpcsReceived = 0;   // calls from other peers that ran here
    uint64_t malformed = 0;      // messages from the service that did not decode
    uint64_t droppedStale = 0;   // calls, spawns and states of another scene
  };
  const Stats& stats() const { return stats_; }

  // ---- WorldSystem ----
  void BeginFrame() override;
  void EndFrame() override;
  void SceneUnloading() override {}
  void SceneActivated() override;

  // ---- used by NetworkView and the replication components ----
  void AttachView(NetworkView& view);
  void DetachView(NetworkView& view);
  void SendRpcCall(const NetworkView& view, std::string_view method, RpcTarget target, const Args& args);
  /// Sends the state of a view this peer owns (the view id is set by the caller).
  void SendState(const StateUpdate& state);
  /// Sets the actor that rpcSender() reports and returns the previous one.
  int SwapRpcSender(int actor) { std::swap(actor, rpcSender_); return actor; }
  World& world() const { return world_; }

 private:
  struct Held {
    ServerMessage message;
    std::optional<DisconnectCause> closed;  // set: the link closed here
  };
  struct PendingLoad {
    const LoadOperation* op = nullptr;
    int sceneIndex = -1;
    std::string sceneName;
    std::optional<uint32_t> bindSeq;  // the room scene it will be, when known
  };
  struct Binding {
    uint64_t generation = 0;  // the scene manager's generation of the bound scene
    uint32_t sceneSeq = 0;
  };
  struct Waiting {
    uint64_t generation;
    ClientMessage message;
  };
  struct Spawned {
    uint32_t viewId;
    int owner;
    Ref<GameObject> root;
  };

  // connection
  bool OpenLink(const std::string& region);
  void CloseLink();
  void PumpLink();
  void DispatchHeld();
  bool Holding() const;
  bool ForShownScene(const ServerMessage& msg) const;
  void OnLinkClosed(DisconnectCause cause);
  void Queue(std::function<void()> event);
  void RunQueuedEvents();
  void SendPingIfDue();
  void Send(const ClientMessage& msg);
  bool RequireConnected(const char* operation) const;
  bool RequireHost(const char* operation) const;

  // service messages
  void Dispatch(const ServerMessage& msg);
  void On(const Connected& m);
  void On(const Disconnected& m);
  void On(const JoinedRoom& m);
  void On(const OperationFailed& m);
  void On(const PlayerEntered& m);
  void On(const PlayerLeft& m);
  void On(const PropertiesUpdated& m);
  void On(const NicknameChanged& m);
  void On(const RoomFlagsChanged& m);
  void On(const RelayedRpc& m);
  void On(const RelayedSpawn& m);
  void On(const SceneChanged& m);
  void On(const RelayedState& m);
  void On(const LeftRoom& m);
  void On(const Pong& m);
  void On(const Redirect& m);

  // rooms
  void ClearRoom();
  void LeaveRoomLocally(LeftRoomCause cause, bool raise);
  NetPlayer* FindPlayerMutable(int actor);
  NetPlayer MakePlayer(const PlayerInfo& info) const;
  void RefreshHostFlags();

  // scenes
  bool StartLoad(int sceneIndex, const std::string& sceneName, std::optional<uint32_t> bindSeq, bool announce);
  void NoticeDirectLoad();
  void Announce(int sceneIndex, const std::string& sceneName);
  void ConfirmOwnScene();
  void FollowRoomScene(uint32_t sceneSeq, int sceneIndex, const std::string& sceneName);
  bool SceneMatches(int index, const std::string& name, int otherIndex, const std::string& otherName) const;
  void Bind(uint64_t generation, uint32_t sceneSeq);
  bool BoundTo(uint32_t sceneSeq) const;
  /// Sends a call, spawn or state stamped with its scene, or keeps it until the scene is bound.
  void SendSceneBound(ClientMessage& msg, bool keepIfUnbound);

  // spawning
  uint32_t NextViewBase();
  /// Gives the views of a spawned tree the ids base, base + 1, ... in hierarchy order.
  void AssignViews(GameObject& root, uint32_t base, int owner, size_t& count);
  void DestroySpawnsOf(int actor);

  template <typename F>
  void Raise(F&& f);
  /// The reusable outgoing message, holding a T.
  template <typename T>
  T& ScratchOut() {
    if (!std::holds_alternative<T>(outgoing_)) outgoing_.template emplace<T>();
    return std::get<T>(outgoing_);
  }
  void Note(const std::string& line) const;

  World& world_;
  NetworkOptions options_;
  LinkConnector connector_;
  std::unique_ptr<ClientLink> link_;
  std::unique_ptr<LoopbackHub> offlineService_;
  ClientState state_ = ClientState::Disconnected;
  bool offline_ = false;
  std::string region_;
  int ping_ = 0;
  uint32_t lastPingMs_ = 0;
  bool pingSent_ = false;
  DisconnectCause lastCause_ = DisconnectCause::ClientRequest;
  std::optional<DisconnectCause> serviceCause_;
  std::string serviceReason_, lastReason_;
  RoomOperation pendingOperation_ = RoomOperation::Create;

  std::string nickname_;
  PropertyList localProperties_;
  std::optional<RoomInfo> room_;
  std::vector<NetPlayer> players_;
  int localActor_ = 0;
  int hostActor_ = 0;

  bool autoSync_ = false;
  std::optional<PendingLoad> pendingLoad_;
  const LoadOperation* seenLoad_ = nullptr;
  std::optional<Binding> binding_;
  std::vector<Waiting> waiting_;

  std::unordered_map<uint32_t, NetworkView*> views_;
  std::vector<Spawned> spawned_;
  uint32_t nextViewSlot_ = 1;
  int rpcSender_ = 0;

  std::vector<NetworkCallbacks*> callbacks_;
  std::deque<std::function<void()>> queued_;
  std::deque<Held> held_;
  LinkEvent event_;
  ServerMessage decoded_;
  ClientMessage outgoing_;
  ByteBuffer encoded_;
  Stats stats_;
};

}  // namespace hb::net
