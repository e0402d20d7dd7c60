// The Network facade: connection, offline mode, rooms, players, properties and events.
// Scenes, spawning, views and calls are in NetworkScenes.cpp.
#include "net/Network.h"

#include <algorithm>

#include "engine/core/World.h"
#include "net/NetworkView.h"
#include "net/loopback/LoopbackHub.h"
#include "net/protocol/Codec.h"

namespace hb::net {

Network::Network(World& world, NetworkOptions options) : world_(world), options_(std::move(options)) {}

// Defined here and not in the header because destroying the LoopbackHub member needs its complete
// type, which the header only forward-declares.
Network::~Network() = default;

// A second call on the same world keeps the existing Network and ignores the new options; only the
// connector is replaced. A link that is already open stays as it is, since the connector is next
// used when OpenLink runs.
Network& Network::Install(World& world, LinkConnector connector, NetworkOptions options) {
  Network* net = Of(world);
  if (!net) {
    net = world.AddSystem(std::make_unique<Network>(world, std::move(options)));
    // Views that woke before the Network existed are known from now on.
    for (NetworkView* view : world.FindObjectsOfType<NetworkView>(true)) net->AttachView(*view);
  }
  net->SetConnector(std::move(connector));
  return *net;
}

Network* Network::Of(World& world) { return world.GetSystem<Network>(); }

Network* Network::Current() {
  World* w = World::Current();
  return w ? Of(*w) : nullptr;
}

void Network::Note(const std::string& line) const { world_.log().Write(line); }

// Joining, InRoom and Leaving count as connected too, so a test for "connected and outside any
// room operation" has to compare with ClientState::Connected, as RequireConnected does.
bool Network::IsConnected() const {
  return state_ != ClientState::Disconnected && state_ != ClientState::Connecting;
}

// Encodes into a buffer reused from call to call. With no link the message is dropped silently,
// and one that does not encode is logged and dropped; the caller is told of neither.
void Network::Send(const ClientMessage& msg) {
  if (!link_) return;
  if (CodecResult r = Codec::Encode(msg, encoded_); !r) {
    Note(std::string("Could not send ") + MessageName(msg) + ": " + r.error);
    return;
  }
  link_->Send(encoded_, DeliveryOf(msg));
  ++stats_.messagesSent;
}

// ---- events ----

template <typename F>
void Network::Raise(F&& f) {
  // Works on a copy, because a callback may add or remove targets while the loop runs. A target
  // added during an event first hears the next one.
  std::vector<NetworkCallbacks*> targets = callbacks_;
  const size_t listeners = targets.size();
  // Enabled components come after the registered listeners, so indexes below `listeners` are the
  // registered ones, which the loop looks up again before each call.
  for (NetworkCallbacks* t : world_.FindObjectsOfType<NetworkCallbacks>())
    if (auto* c = dynamic_cast<Component*>(t); c && c->enabled()) targets.push_back(t);
  World::Scope scope(world_);
  for (size_t i = 0; i < targets.size(); ++i) {
    // A listener removed by an earlier one during this event is not called any more.
    if (i < listeners && std::find(callbacks_.begin(), callbacks_.end(), targets[i]) == callbacks_.end()) continue;
    f(*targets[i]);
  }
}

void Network::AddCallbackTarget(NetworkCallbacks* target) {
  if (std::find(callbacks_.begin(), callbacks_.end(), target) == callbacks_.end()) callbacks_.push_back(target);
}

void Network::RemoveCallbackTarget(NetworkCallbacks* target) { std::erase(callbacks_, target); }

void Network::Queue(std::function<void()> event) { queued_.push_back(std::move(event)); }

// Also runs events that are queued by the events it runs, so the queue is empty when it returns.
void Network::RunQueuedEvents() {
  while (!queued_.empty()) {
    // Taken off the queue before it runs, so the event may call Queue or even run the queue again
    // without being run twice.
    auto event = std::move(queued_.front());
    queued_.pop_front();
    event();
  }
}

// ---- the frame ----

void Network::BeginFrame() {
  // The order of these steps keeps events in sequence: what this peer queued itself, then messages
  // held back during a load, then new ones from the link. Reading the link before DispatchHeld
  // would only add to the held queue.
  NoticeDirectLoad();
  RunQueuedEvents();
  DispatchHeld();
  PumpLink();
  SendPingIfDue();
}

void Network::EndFrame() {
  NoticeDirectLoad();
  if (link_) link_->Flush();
  // The offline service answers at once; its answers are read at the start of the next frame.
  if (offlineService_) offlineService_->Advance(0);
}

// A queue that is not yet empty counts as holding even when the load is over; otherwise a new
// message could overtake older ones still waiting.
bool Network::Holding() const { return !held_.empty() || world_.scenes().isLoading(); }

// While the next scene loads, the scene this peer shows is still there: what the room relayed in
// it before moving on (a switch flipped just before the move) still applies to it, in order.
bool Network::ForShownScene(const ServerMessage& msg) const {
  if (const auto* m = std::get_if<RelayedRpc>(&msg)) return BoundTo(m->call.sceneSeq);
  if (const auto* m = std::get_if<RelayedState>(&msg)) return BoundTo(m->state.sceneSeq);
  if (const auto* m = std::get_if<RelayedSpawn>(&msg)) return BoundTo(m->spawn.sceneSeq);
  return false;
}

void Network::PumpLink() {
  // The link is tested on each pass because a callback run by Dispatch may call Disconnect, which
  // resets it.
  while (link_ && link_->Poll(event_)) {
    if (event_.kind == LinkEvent::Kind::Opened) {
      Send(Hello{kProtocolVersion, nickname_});
      continue;
    }
    // While messages are held, the close is queued behind them, so everything that arrived before
    // it is still dispatched first. OnLinkClosed at this point would clear the held queue and lose
    // them.
    if (event_.kind == LinkEvent::Kind::Closed) {
      if (Holding())
        held_.push_back({ServerMessage{}, event_.cause});
      else
        OnLinkClosed(event_.cause);
      continue;
    }
    // A message that does not decode is counted and skipped; the connection goes on with the next
    // one.
    if (CodecResult r = Codec::Decode(event_.bytes, decoded_); !r) {
      ++stats_.malformed;
      Note(std::string("Dropped a malformed message from the service: ") + r.error);
      continue;
    }
    ++stats_.messagesReceived;
    // The handshake and the ping concern the connection, not a scene: they never wait.
    bool connectionOnly = std::holds_alternative<Pong>(decoded_) || std::holds_alternative<Connected>(decoded_);
    if (connectionOnly) {
      Dispatch(decoded_);
    } else if (Holding() && !(held_.empty() && ForShownScene(decoded_))) {
      // During a load, a message for the shown scene goes straight through only when nothing is
      // held. If a PlayerEntered is already waiting, a call for the shown scene that comes after
      // it waits as well, which keeps arrival order.
      held_.push_back({decoded_, std::nullopt});
    } else {
      Dispatch(decoded_);
    }
  }
}

void Network::DispatchHeld() {
  // The loading state is read again for each entry, because a dispatched message may itself start
  // a load. From then on only entries for the shown scene pass, and the first other one, or a held
  // close, stops the loop.
  while (!held_.empty() &&
         (!world_.scenes().isLoading() || (!held_.front().closed && ForShownScene(held_.front().message)))) {
    // Moved out and popped first: dispatching may end in CloseLink, which clears the queue and
    // would destroy an entry still in use.
    Held next = std::move(held_.front());
    held_.pop_front();
    if (next.closed)
      OnLinkClosed(*next.closed);
    else
      Dispatch(next.message);
  }
}

void Network::Dispatch(const ServerMessage& msg) {
  // The overload of On is chosen by the type the variant holds, so a new message type needs its
  // own On.
  std::visit([this](const auto& m) { On(m); }, msg);
}

void Network::SendPingIfDue() {
  if (!link_ || offline_ || !IsConnected()) return;
  uint32_t now = link_->NowMs();
  // Unsigned subtraction stays right when the millisecond counter wraps: with the last ping at
  // 4294967000 and now at 200 the difference is 496, so an interval of 1000 has not passed. Until
  // pingSent_ is set the interval is not checked, and a new connection pings at once.
  if (pingSent_ && now - lastPingMs_ < static_cast<uint32_t>(options_.pingIntervalSeconds * 1000)) return;
  pingSent_ = true;
  lastPingMs_ = now;
  Send(Ping{now});
}

// ---- connection ----

bool Network::ConnectUsingSettings() { return ConnectToRegion(options_.defaultRegion); }

// True means only that a link was opened; the handshake is still to come, and OnConnected or
// OnDisconnected reports how it ended.
bool Network::ConnectToRegion(const std::string& region) {
  if (offline_) {
    Note("Offline mode switched off to connect");
    SetOfflineMode(false);
  }
  if (state_ != ClientState::Disconnected) {
    Note("Connect ignored: already connected or connecting");
    return false;
  }
  if (!OpenLink(region)) {
    Note("No service answers for region \"" + region + "\"");
    // Queued and not raised here, so the caller gets its false before any listener runs. The last
    // cause changes together with the event, at the start of a later frame.
    Queue([this] {
      lastCause_ = DisconnectCause::ConnectFailed;
      lastReason_.clear();
      Raise([](NetworkCallbacks& c) { c.OnDisconnected(DisconnectCause::ConnectFailed); });
    });
    return false;
  }
  return true;
}

bool Network::OpenLink(const std::string& region) {
  link_ = connector_ ? connector_(region) : nullptr;
  if (!link_) return false;
  state_ = ClientState::Connecting;
  // What the service announced on an earlier connection must not be taken for the reason this one
  // ends.
  serviceCause_.reset();
  serviceReason_.clear();
  pingSent_ = false;
  ping_ = 0;
  return true;
}

// Drops held messages undispatched and raises no event. Callers leave the room first and record
// the disconnect cause themselves.
void Network::CloseLink() {
  if (link_) link_->Close();
  link_.reset();
  offlineService_.reset();
  held_.clear();
  state_ = ClientState::Disconnected;
  region_.clear();
}

void Network::Disconnect() {
  // Already disconnected (the connection was lost or never made), the event still follows: callers
  // such as the offline start go on from it.
  if (state_ != ClientState::Disconnected) {
    // Leaving by one's own request needs no left-room event; the room is simply gone here.
    if (InRoom()) LeaveRoomLocally(LeftRoomCause::OwnRequest, false);
    // Has to come after LeaveRoomLocally, which sets the state to Connected while a link exists;
    // this makes it Disconnected.
    CloseLink();
  }
  lastCause_ = DisconnectCause::ClientRequest;
  lastReason_.clear();
  Queue([this] { Raise([](NetworkCallbacks& c) { c.OnDisconnected(DisconnectCause::ClientRequest); }); });
}

void Network::OnLinkClosed(DisconnectCause linkCause) {
  // A cause the service announced just before closing wins over the one the link reports, which
  // knows only that the connection ended.
  DisconnectCause cause = serviceCause_.value_or(linkCause);
  if (InRoom()) LeaveRoomLocally(LeftRoomCause::ConnectionLost, true);
  CloseLink();
  // Cause and reason are stored before the event, so a listener can read them. The state is
  // already Disconnected by then, so it can also connect again from the callback.
  lastCause_ = cause;
  lastReason_ = serviceReason_;
  Note(std::string("Disconnected: ") + ToString(cause));
  Raise([cause](NetworkCallbacks& c) { c.OnDisconnected(cause); });
}

void Network::On(const Connected& m) {
  state_ = ClientState::Connected;
  region_ = offline_ ? "offline" : m.region;
  // Properties set before connecting are sent now, with actor 0 because there is no room yet.
  if (!localProperties_.empty()) Send(net::SetPlayerProperties{0, localProperties_});
  if (!offline_) Raise([](NetworkCallbacks& c) { c.OnConnected(); });
}

// Only remembers the cause and the reason. State and room stay as they are until the link itself
// closes and OnLinkClosed uses them.
void Network::On(const Disconnected& m) {
  serviceCause_ = m.cause;
  serviceReason_ = m.reason;
  Note("The service ends the connection (" + std::string(ToString(m.cause)) + "): " + m.reason);
}

void Network::On(const Pong& m) {
  // The stamp is read as a time on this link's own clock, the one SendPingIfDue took it from: a
  // stamp of 5000 seen at 5042 gives a ping of 42.
  if (link_) ping_ = static_cast<int>(link_->NowMs() - m.stamp);
}

// The network link follows redirects itself (RedirectingLink); one that reaches this far came
// over a link that cannot, and the operation it answers is reported as failed.
void Network::On(const Redirect& m) {
  On(OperationFailed{m.operation, error_code::kInvalidRequest, "The room is on another relay of the region (" + m.address + ")"});
}

// ---- offline mode ----

bool Network::SetOfflineMode(bool on) {
  if (on == offline_) return true;
  if (!on) {
    if (InRoom()) LeaveRoomLocally(LeftRoomCause::OwnRequest, false);
    CloseLink();
    offline_ = false;
    return true;
  }
  if (state_ != ClientState::Disconnected) {
    Note("Offline mode can be switched on only while disconnected");
    return false;
  }
  LoopbackHubOptions service;
  service.server.region = "offline";
  service.log = [this](const std::string& line) { Note("Offline service: " + line); };
  offlineService_ = std::make_unique<LoopbackHub>(std::move(service));
  link_ = offlineService_->Connect("offline");
  // Set before the link is pumped, because On(Connected) reads it to name the region "offline" and
  // to leave out OnConnected.
  offline_ = true;
  state_ = ClientState::Connecting;
  // The local service is ready at once: open, greet and be greeted without waiting for a frame.
  for (int step = 0; step < 2; ++step) {
    offlineService_->Advance(0);
    PumpLink();
    link_->Flush();
  }
  offlineService_->Advance(0);
  PumpLink();
  return true;
}

// ---- identity and properties ----

void Network::SetNickname(const std::string& nickname) {
  nickname_ = nickname;
  // Outside a room the local actor is 0 and the player list is empty, so nothing is found and only
  // the stored name changes.
  if (NetPlayer* me = FindPlayerMutable(localActor_)) me->nickname = nickname;
  if (IsConnected()) Send(net::SetNickname{nickname});
}

void Network::SetLocalPlayerProperties(const PropertyList& update) {
  PropertyList merged = localProperties_;
  MergeProperties(merged, update);
  // The merged table is checked, not the update alone, since a small update can still make the
  // whole table invalid. On a problem nothing is stored or sent.
  if (const char* problem = PropertyTableProblem(merged)) {
    Note(std::string("Player properties not set: ") + problem);
    return;
  }
  localProperties_ = std::move(merged);
  if (NetPlayer* me = FindPlayerMutable(localActor_)) MergeProperties(me->properties, update);
  if (IsConnected()) Send(net::SetPlayerProperties{localActor_, update});
}

bool Network::SetPlayerProperties(int actor, const PropertyList& update) {
  if (actor != localActor_) {
    Note("Refused to write the properties of actor " + std::to_string(actor) + ": only a player writes its own");
    return false;
  }
  SetLocalPlayerProperties(update);
  return true;
}

// ---- rooms ----

bool Network::RequireConnected(const char* operation) const {
  // Only the plain Connected state passes. The room operations set Joining themselves, so a second
  // one is refused until the first is answered.
  if (state_ == ClientState::Connected) return true;
  Note(std::string(operation) + " ignored: " +
       (InRoom() ? "already in a room" : state_ == ClientState::Joining ? "a room operation is under way" : "not connected"));
  return false;
}

bool Network::RequireHost(const char* operation) const {
  if (IsRoomHost()) return true;
  Note(std::string(operation) + " refused: only the room host may");
  return false;
}

bool Network::CreateRoom(const std::string& name, RoomOptions options) {
  if (!RequireConnected("CreateRoom")) return false;
  Send(net::CreateRoom{name, options});
  pendingOperation_ = RoomOperation::Create;
  state_ = ClientState::Joining;
  return true;
}

bool Network::JoinRoom(const std::string& name) {
  if (!RequireConnected("JoinRoom")) return false;
  Send(net::JoinRoom{name});
  pendingOperation_ = RoomOperation::Join;
  state_ = ClientState::Joining;
  return true;
}

bool Network::JoinRandomRoom() {
  if (!RequireConnected("JoinRandomRoom")) return false;
  Send(net::JoinRandomRoom{});
  pendingOperation_ = RoomOperation::JoinRandom;
  state_ = ClientState::Joining;
  return true;
}

bool Network::LeaveRoom() {
  if (!InRoom() || state_ != ClientState::InRoom) {
    Note("LeaveRoom ignored: not in a room");
    return false;
  }
  Send(net::LeaveRoom{});
  // The room and its players stay until the service answers with LeftRoom, so InRoom() remains
  // true meanwhile; this state is what makes a second LeaveRoom fail.
  state_ = ClientState::Leaving;
  return true;
}

bool Network::RemovePlayer(int actor) {
  if (!RequireHost("RemovePlayer")) return false;
  Send(net::RemovePlayer{actor});
  return true;
}

bool Network::SetRoomListed(bool listed) {
  if (!RequireHost("SetRoomListed")) return false;
  // RequireHost has passed, so a room exists. The flag changes here at once, and a later
  // RoomFlagsChanged from the service overwrites both flags.
  room_->listed = listed;
  Send(net::SetRoomFlags{listed, std::nullopt});
  return true;
}

bool Network::SetRoomOpen(bool open) {
  if (!RequireHost("SetRoomOpen")) return false;
  room_->open = open;
  Send(net::SetRoomFlags{std::nullopt, open});
  return true;
}

const NetPlayer* Network::FindPlayer(int actor) const {
  for (const NetPlayer& p : players_)
    if (p.actorNumber == actor) return &p;
  return nullptr;
}

// The pointer goes stale as soon as the player list changes, so use it before raising any event.
NetPlayer* Network::FindPlayerMutable(int actor) { return const_cast<NetPlayer*>(FindPlayer(actor)); }

std::vector<const NetPlayer*> Network::PlayerListOthers() const {
  std::vector<const NetPlayer*> out;
  for (const NetPlayer& p : players_)
    if (!p.isLocal) out.push_back(&p);
  return out;
}

NetPlayer Network::MakePlayer(const PlayerInfo& info) const {
  return {info.actor, info.nickname, info.properties, info.actor == localActor_, info.isHost};
}

void Network::RefreshHostFlags() {
  for (NetPlayer& p : players_) p.isRoomHost = p.actorNumber == hostActor_;
  if (room_) room_->playerCount = static_cast<int>(players_.size());
}

void Network::On(const OperationFailed& m) {
  // Restored before the event, so a listener can try another room from its callback. In other
  // states a failure leaves the state alone.
  if (state_ == ClientState::Joining) state_ = ClientState::Connected;
  Note("Room operation failed (" + std::to_string(m.code) + "): " + m.message);
  switch (m.operation) {
    case RoomOperation::Create: Raise([&m](NetworkCallbacks& c) { c.OnCreateRoomFailed(m.code, m.message); }); break;
    case RoomOperation::Join: Raise([&m](NetworkCallbacks& c) { c.OnJoinRoomFailed(m.code, m.message); }); break;
    case RoomOperation::JoinRandom:
      Raise([&m](NetworkCallbacks& c) { c.OnJoinRandomFailed(m.code, m.message); });
      break;
  }
}

void Network::On(const JoinedRoom& m) {
  // Must be set before the loop, because MakePlayer compares each actor with it to mark the local
  // player.
  localActor_ = m.localActor;
  hostActor_ = 0;
  players_.clear();
  for (const PlayerInfo& p : m.players) {
    players_.push_back(MakePlayer(p));
    if (p.isHost) hostActor_ = p.actor;
  }
  room_ = RoomInfo{m.room.name, static_cast<int>(players_.size()), m.room.options.maxPlayers,
                   m.room.options.listed, m.room.options.open, offline_};
  if (const NetPlayer* me = LocalPlayer()) localProperties_ = me->properties;
  state_ = ClientState::InRoom;
  nextViewSlot_ = 1;
  binding_.reset();
  waiting_.clear();
  const RoomState& r = m.room;
  // No scene change counted, a negative index and no name mean the room has no scene recorded yet,
  // so the scene shown here becomes scene 0. Otherwise this peer goes by the room's scene.
  if (r.sceneSeq == 0 && r.sceneIndex < 0 && r.sceneName.empty())
    Bind(world_.scenes().generation(), 0);  // the room is where its creator was
  else
    FollowRoomScene(r.sceneSeq, r.sceneIndex, r.sceneName);
  Raise([](NetworkCallbacks& c) { c.OnJoinedRoom(); });
}

void Network::On(const PlayerEntered& m) {
  players_.push_back(MakePlayer(m.player));
  RefreshHostFlags();
  // Listeners get a copy: one that calls Disconnect clears the player list at once, and a
  // reference into it would dangle.
  const NetPlayer copy = players_.back();
  Raise([&copy](NetworkCallbacks& c) { c.OnPlayerEnteredRoom(copy); });
}

void Network::On(const PlayerLeft& m) {
  auto it = std::find_if(players_.begin(), players_.end(), [&m](const NetPlayer& p) { return p.actorNumber == m.actor; });
  if (it == players_.end()) return;
  NetPlayer gone = *it;
  players_.erase(it);
  bool hostChanged = m.newHost != hostActor_;
  hostActor_ = m.newHost;
  RefreshHostFlags();
  DestroySpawnsOf(m.actor);
  Raise([&gone](NetworkCallbacks& c) { c.OnPlayerLeftRoom(gone); });
  if (!hostChanged) return;
  // Host and room are read again after the event above, because a listener may have left the room.
  // Then IsRoomHost() is false, no host is found, and no host event follows.
  if (IsRoomHost()) ConfirmOwnScene();
  if (const NetPlayer* host = FindPlayer(hostActor_)) {
    const NetPlayer copy = *host;
    Raise([&copy](NetworkCallbacks& c) { c.OnRoomHostChanged(copy); });
  }
}

void Network::On(const PropertiesUpdated& m) {
  NetPlayer* p = FindPlayerMutable(m.actor);
  if (!p) return;
  MergeProperties(p->properties, m.changed);
  // The local table outlives the room, so it has to take in the same changes as the player entry.
  if (p->isLocal) MergeProperties(localProperties_, m.changed);
  const NetPlayer copy = *p;
  Raise([&copy, &m](NetworkCallbacks& c) { c.OnPlayerPropertiesUpdated(copy, m.changed); });
}

void Network::On(const NicknameChanged& m) {
  NetPlayer* p = FindPlayerMutable(m.actor);
  if (!p) return;
  p->nickname = m.nickname;
  const NetPlayer copy = *p;
  Raise([&copy](NetworkCallbacks& c) { c.OnNicknameChanged(copy); });
}

void Network::On(const RoomFlagsChanged& m) {
  if (!room_) return;
  room_->listed = m.listed;
  room_->open = m.open;
  Raise([&m](NetworkCallbacks& c) { c.OnRoomFlagsChanged(m.listed, m.open); });
}

void Network::On(const LeftRoom& m) {
  LeaveRoomLocally(m.cause == LeaveCause::Removed ? LeftRoomCause::Removed : LeftRoomCause::OwnRequest, true);
}

// Does nothing outside a room, so OnLeftRoom cannot come twice for one room. The room is cleared
// and the state set before the event, so a listener can join another room right away.
void Network::LeaveRoomLocally(LeftRoomCause cause, bool raise) {
  if (!InRoom()) return;
  ClearRoom();
  if (link_) state_ = ClientState::Connected;
  if (raise) Raise([cause](NetworkCallbacks& c) { c.OnLeftRoom(cause); });
}

void Network::ClearRoom() {
  // The other players' objects go with the room; this peer's own stay until its scene changes.
  for (const NetPlayer& p : players_)
    if (!p.isLocal) DestroySpawnsOf(p.actorNumber);
  players_.clear();
  room_.reset();
  localActor_ = 0;
  hostActor_ = 0;
  binding_.reset();
  waiting_.clear();
  // Forgets this peer's own spawn records without destroying the objects. The local property table
  // is not touched either, as it is carried to the next room.
  spawned_.clear();
}

}  // namespace hb::net
