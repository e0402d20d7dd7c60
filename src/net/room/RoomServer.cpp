#include "net/room/RoomServer.h"

#include <array>

#include "net/protocol/Codec.h"
#include "net/protocol/Properties.h"

namespace hb::net {

namespace {
// What the removed player's own panel says, for a client that shows the server's words.
constexpr const char* kRemovedReason = "You are no longer in the room.";
}  // namespace

/// The connections of a room's members, gathered without allocating.
class RoomServer::Targets {
 public:
  Targets(const Room& room, int32_t exceptActor) {
    for (const Room::Member& m : room.members())
      if (m.actor != exceptActor && count_ < ids_.size()) ids_[count_++] = m.connection;
  }
  std::span<const ConnectionId> span() const { return {ids_.data(), count_}; }

 private:
  std::array<ConnectionId, limits::kMaxPlayersPerRoom> ids_{};
  size_t count_ = 0;
};

RoomServer::RoomServer(ServerSink& sink, RoomServerOptions options, Logger log)
    : sink_(sink), options_(std::move(options)), log_(std::move(log)), random_(options_.seed) {
  if (!options_.storeBudget) options_.storeBudget = std::make_shared<StoreBudget>(options_.maxStoredBytesTotal);
  storeLimits_ = {options_.maxStoredPerRoom, options_.maxStoredBytesPerRoom, options_.storeBudget.get()};
}

RoomServer::~RoomServer() = default;

void RoomServer::Note(const std::string& line) const {
  if (log_) log_(line);
}

std::string RoomServer::Who(const Connection& c) const {
  std::string who = "connection " + std::to_string(c.id);
  if (!c.nickname.empty()) who += " (" + c.nickname + ")";
  if (c.room) who += " [actor " + std::to_string(c.actor) + " in room " + c.room->name() + "]";
  return who;
}

void RoomServer::Refuse(Connection& c, const std::string& what) {
  Note("Refused " + what + " from " + Who(c));
  sink_.Refused(c.id);
}

void RoomServer::Keep(Connection& c, const ServerMessage& relayed, const std::string& what) {
  if (!Codec::Encode(relayed, measured_)) return;  // it could not have been relayed either
  const size_t bytes = measured_.size();
  std::string limit;
  switch (c.room->Store(c.actor, relayed, bytes, storeLimits_)) {
    case Room::StoreResult::Kept: return;
    case Room::StoreResult::CountFull: limit = std::to_string(storeLimits_.count) + " kept"; break;
    case Room::StoreResult::RoomBytesFull: limit = std::to_string(storeLimits_.bytes) + " bytes kept"; break;
    case Room::StoreResult::BudgetFull:
      limit = "the " + std::to_string(storeLimits_.budget->limit()) + " bytes all rooms may keep";
      break;
  }
  Note("Room " + c.room->name() + " keeps no more (" + limit + "); " + what + " of " + std::to_string(bytes) +
       " bytes from actor " + std::to_string(c.actor) + " was relayed but not kept");
}

template <typename T>
T& RoomServer::Scratch() {
  if (!std::holds_alternative<T>(scratch_)) scratch_.emplace<T>();
  return std::get<T>(scratch_);
}

void RoomServer::SendTo(ConnectionId id, const ServerMessage& msg) { sink_.Deliver({&id, 1}, msg); }

void RoomServer::SendToRoom(const Room& room, int32_t exceptActor, const ServerMessage& msg) {
  Targets t(room, exceptActor);
  if (!t.span().empty()) sink_.Deliver(t.span(), msg);
}

const Room* RoomServer::FindRoom(const std::string& name) const {
  auto it = rooms_.find(name);
  return it == rooms_.end() ? nullptr : it->second.get();
}

const Room* RoomServer::RoomOf(ConnectionId id) const {
  auto it = connections_.find(id);
  return it == connections_.end() ? nullptr : it->second.room;
}

// ---- connections ----

void RoomServer::OnConnected(ConnectionId id) {
  if (connections_.count(id)) {
    Note("Connection " + std::to_string(id) + " opened twice; keeping the first");
    return;
  }
  connections_[id].id = id;
}

void RoomServer::OnDisconnected(ConnectionId id) {
  auto it = connections_.find(id);
  if (it == connections_.end()) return;
  if (it->second.greeted) Note(Who(it->second) + " disconnected");
  Leave(it->second);
  connections_.erase(it);
}

void RoomServer::OnMessage(ConnectionId id, const ClientMessage& msg) {
  auto it = connections_.find(id);
  if (it == connections_.end()) {
    Note("Dropped " + std::string(MessageName(msg)) + " from unknown connection " + std::to_string(id));
    return;
  }
  Connection& c = it->second;
  if (!c.greeted && !std::holds_alternative<Hello>(msg)) {
    Refuse(c, std::string(MessageName(msg)) + " before the handshake");
    SendTo(id, Disconnected{DisconnectCause::Refused, "The first message must be the handshake"});
    connections_.erase(it);
    sink_.Close(id);
    return;
  }
  std::visit([this, &c](const auto& m) { Handle(c, m); }, msg);
}

void RoomServer::Handle(Connection& c, const Hello& m) {
  if (c.greeted) {
    Refuse(c, "a second handshake");
    return;
  }
  if (m.protocolVersion != kProtocolVersion) {
    ConnectionId id = c.id;
    std::string reason = "This service speaks protocol version " + std::to_string(kProtocolVersion) +
                         "; the client speaks version " + std::to_string(m.protocolVersion);
    Note("Refused connection " + std::to_string(id) + ": " + reason);
    SendTo(id, Disconnected{DisconnectCause::ProtocolMismatch, reason});
    connections_.erase(id);
    sink_.Close(id);
    return;
  }
  c.greeted = true;
  c.nickname = m.nickname;
  Note(Who(c) + " connected");
  SendTo(c.id, Connected{options_.region});
}

// ---- rooms ----

void RoomServer::Fail(Connection& c, RoomOperation op, int32_t code, std::string message) {
  Note(Who(c) + ": " + message);
  SendTo(c.id, OperationFailed{op, code, std::move(message)});
}

void RoomServer::Handle(Connection& c, const CreateRoom& m) {
  if (c.room) return Fail(c, RoomOperation::Create, error_code::kInvalidRequest, "Already in a room");
  if (m.name.empty()) return Fail(c, RoomOperation::Create, error_code::kInvalidRequest, "A room needs a name");
  if (m.options.maxPlayers < 1 || m.options.maxPlayers > limits::kMaxPlayersPerRoom)
    return Fail(c, RoomOperation::Create, error_code::kInvalidRequest,
                "Maximum players must be 1 to " + std::to_string(limits::kMaxPlayersPerRoom));
  if (rooms_.count(m.name))
    return Fail(c, RoomOperation::Create, error_code::kRoomNameTaken, "A room named " + m.name + " already exists");
  if (rooms_.size() >= options_.maxRooms)
    return Fail(c, RoomOperation::Create, error_code::kServiceFull, "The service holds no more rooms");
  Room& room = *rooms_.emplace(m.name, std::make_unique<Room>(m.name, m.options)).first->second;
  Note("Room " + m.name + " created by " + Who(c));
  Enter(c, room);
}

void RoomServer::Handle(Connection& c, const JoinRoom& m) {
  if (c.room) return Fail(c, RoomOperation::Join, error_code::kInvalidRequest, "Already in a room");
  auto it = rooms_.find(m.name);
  if (it == rooms_.end())
    return Fail(c, RoomOperation::Join, error_code::kNoSuchRoom, "No room named " + m.name);
  Room& room = *it->second;
  if (!room.options().open)
    return Fail(c, RoomOperation::Join, error_code::kRoomClosed, "Room " + m.name + " is closed");
  if (room.WasRemoved(c.id))
    return Fail(c, RoomOperation::Join, error_code::kRemovedFromRoom, kRemovedReason);
  if (room.full() || !room.hasActorNumbersLeft())
    return Fail(c, RoomOperation::Join, error_code::kRoomFull, "Room " + m.name + " is full");
  Enter(c, room);
}

void RoomServer::Handle(Connection& c, const JoinRandomRoom&) {
  if (c.room) return Fail(c, RoomOperation::JoinRandom, error_code::kInvalidRequest, "Already in a room");
  std::vector<Room*> candidates;
  for (auto& [name, room] : rooms_)
    if (room->joinableAtRandom() && !room->WasRemoved(c.id)) candidates.push_back(room.get());
  if (candidates.empty())
    return Fail(c, RoomOperation::JoinRandom, error_code::kNoMatchFound, "No listed open room has a free seat");
  Enter(c, *candidates[random_.Range(0, static_cast<int>(candidates.size()))]);
}

void RoomServer::Enter(Connection& c, Room& room) {
  Room::Member& me = room.Add(c.id, c.nickname, c.properties);
  c.room = &room;
  c.actor = me.actor;
  Note(Who(c) + " joined");

  JoinedRoom joined;
  joined.room = room.State();
  joined.localActor = me.actor;
  for (const Room::Member& m : room.members()) joined.players.push_back(room.Info(m));
  SendTo(c.id, joined);
  // What the room kept comes before any live traffic, in the order it was made.
  for (const Room::Stored& s : room.stored()) SendTo(c.id, s.message);
  SendToRoom(room, me.actor, PlayerEntered{room.Info(*room.FindActor(me.actor))});
}

void RoomServer::Leave(Connection& c) {
  Room* room = c.room;
  if (!room) return;
  int32_t actor = c.actor;
  c.properties = room->FindActor(actor)->properties;
  int32_t hostBefore = room->hostActor();
  int32_t hostAfter = room->Remove(actor);
  Note(Who(c) + " left");
  c.room = nullptr;
  c.actor = 0;
  if (room->empty()) {
    Note("Room " + room->name() + " closed");
    rooms_.erase(room->name());
    return;
  }
  if (hostAfter != hostBefore) Note("Room " + room->name() + ": actor " + std::to_string(hostAfter) + " is the new host");
  SendToRoom(*room, 0, PlayerLeft{actor, hostAfter});
}

void RoomServer::Handle(Connection& c, const LeaveRoom&) {
  if (!c.room) return Refuse(c, "a leave outside any room");
  Leave(c);
  SendTo(c.id, LeftRoom{LeaveCause::OwnRequest});
}

void RoomServer::Handle(Connection& c, const RemovePlayer& m) {
  if (!c.room) return Refuse(c, "a removal outside any room");
  if (c.room->hostActor() != c.actor) return Refuse(c, "removing actor " + std::to_string(m.actor) + " (not the room host)");
  if (m.actor == c.actor) return Refuse(c, "removing itself (leave instead)");
  Room::Member* target = c.room->FindActor(m.actor);
  if (!target) return Refuse(c, "removing actor " + std::to_string(m.actor) + " (no such member)");
  Connection& removed = connections_.at(target->connection);
  Note(Who(c) + " removes actor " + std::to_string(m.actor));
  // A removed player is known by its connection: the handshake carries no identity of the
  // install, and an address (with its port) is shared behind one router and changes on every
  // reconnect, so it would shut out the wrong players or none. The removed client stays
  // connected in the menu, so the same connection is what asks to come back.
  c.room->RememberRemoved(removed.id);
  Leave(removed);
  SendTo(removed.id, LeftRoom{LeaveCause::Removed});
}

void RoomServer::Handle(Connection& c, const SetRoomFlags& m) {
  if (!c.room) return Refuse(c, "room flags outside any room");
  if (c.room->hostActor() != c.actor) return Refuse(c, "changing the room flags (not the room host)");
  c.room->SetFlags(m.listed, m.open);
  SendToRoom(*c.room, 0, RoomFlagsChanged{c.room->options().listed, c.room->options().open});
}

void RoomServer::Handle(Connection& c, const SetNickname& m) {
  c.nickname = m.nickname;
  if (!c.room) return;
  c.room->FindActor(c.actor)->nickname = m.nickname;
  SendToRoom(*c.room, 0, NicknameChanged{c.actor, m.nickname});
}

void RoomServer::Handle(Connection& c, const SetPlayerProperties& m) {
  // A player names itself by its actor number or by 0 (outside a room, or before it knows it).
  if (m.actor != 0 && m.actor != c.actor)
    return Refuse(c, "writing the properties of actor " + std::to_string(m.actor) + " (only a player writes its own)");
  if (!c.room) {
    // The table waits on the connection for the next room.
    PropertyList merged = c.properties;
    MergeProperties(merged, m.properties);
    if (const char* why = PropertyTableProblem(merged)) return Refuse(c, std::string("player properties: ") + why);
    c.properties = std::move(merged);
    return;
  }
  PropertiesUpdated& out = Scratch<PropertiesUpdated>();
  out.actor = c.actor;
  if (const char* why = c.room->SetProperties(*c.room->FindActor(c.actor), m.properties, out.changed))
    return Refuse(c, std::string("player properties: ") + why);
  if (!out.changed.empty()) SendToRoom(*c.room, 0, scratch_);
}

// ---- scene-bound traffic ----

bool RoomServer::InCurrentScene(const Connection& c, uint32_t sceneSeq, const char* what, bool logStale) {
  if (sceneSeq == c.room->sceneSeq()) return true;
  if (logStale)
    Note(std::string("Dropped ") + what + " from " + Who(c) + ": made in scene " + std::to_string(sceneSeq) +
         ", the room is in scene " + std::to_string(c.room->sceneSeq()));
  return false;
}

// A call may name any view of the room, another player's too: the game sends some calls on the
// view of the player they concern (a hit on the victim's view, made on the shooter's peer). The
// relay checks that the sender is in the room and in its scene and stamps the true sender; the
// receiving peer checks the rest (NetworkView::ReceiveRpc: the method must be one the view's
// components declare, with arguments of the declared types, or the call is dropped and logged),
// and a handler that must know who acted reads the stamped sender, never an argument.
void RoomServer::Handle(Connection& c, const RpcCall& m) {
  if (!c.room) return Refuse(c, "a call outside any room");
  if (!InCurrentScene(c, m.sceneSeq, "a call", true)) return;
  RelayedRpc& out = Scratch<RelayedRpc>();
  out.sender = c.actor;
  out.call = m;
  SendToRoom(*c.room, m.target == RpcTarget::AllViaServer ? 0 : c.actor, scratch_);
  if (m.target == RpcTarget::AllBuffered) Keep(c, scratch_, "buffered call " + m.method);
}

void RoomServer::Handle(Connection& c, const SpawnRequest& m) {
  if (!c.room) return Refuse(c, "a spawn outside any room");
  if (ViewOwnerActor(m.viewId) != c.actor || m.viewId % kViewIdsPerActor == 0)
    return Refuse(c, "a spawn with view id " + std::to_string(m.viewId) + " outside its own range");
  if (m.templateName.empty()) return Refuse(c, "a spawn without a template name");
  if (!InCurrentScene(c, m.sceneSeq, "a spawn", true)) return;
  RelayedSpawn& out = Scratch<RelayedSpawn>();
  out.owner = c.actor;
  out.spawn = m;
  SendToRoom(*c.room, c.actor, scratch_);
  Keep(c, scratch_, "spawn of " + m.templateName);
}

void RoomServer::Handle(Connection& c, const LoadScene& m) {
  if (!c.room) return Refuse(c, "a scene change outside any room");
  if (c.room->hostActor() != c.actor) return Refuse(c, "a scene change (not the room host)");
  if (m.sceneIndex < -1 || (m.sceneIndex == -1 && m.sceneName.empty()))
    return Refuse(c, "a scene change naming no scene");
  c.room->ChangeScene(m.sceneIndex, m.sceneName);
  Note("Room " + c.room->name() + " moves to scene " + (m.sceneName.empty() ? std::to_string(m.sceneIndex) : m.sceneName));
  SendToRoom(*c.room, 0, SceneChanged{c.actor, c.room->sceneSeq(), m.sceneIndex, m.sceneName});
}

void RoomServer::Handle(Connection& c, const StateUpdate& m) {
  if (!c.room) return;
  int32_t owner = ViewOwnerActor(m.viewId);
  bool allowed = owner == c.actor || (owner == 0 && c.room->hostActor() == c.actor);
  if (!allowed) return Refuse(c, "state of view " + std::to_string(m.viewId) + " (not its owner)");
  // State from a scene just left is normal while peers move; it is dropped without a line.
  if (!InCurrentScene(c, m.sceneSeq, "state", false)) return;
  RelayedState& out = Scratch<RelayedState>();
  out.sender = c.actor;
  out.state = m;
  SendToRoom(*c.room, c.actor, scratch_);
}

void RoomServer::Handle(Connection& c, const Ping& m) { SendTo(c.id, Pong{m.stamp}); }

// Tickets are taken by the relay's endpoints before the room logic sees the message; a service
// of one endpoint hands none out.
void RoomServer::Handle(Connection& c, const RedeemTicket&) { Refuse(c, "a ticket where none is taken"); }

}  // namespace hb::net
