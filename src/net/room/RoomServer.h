#pragma once
// The room service's logic, used unchanged by the in-process loopback hub and the relay server.
//
// Drive it with decoded messages per connection; it answers through a ServerSink. It owns no
// sockets and no threads and is not thread-safe: one caller at a time.
//
//   transport:  OnConnected(id)  ->  OnMessage(id, msg) ...  ->  OnDisconnected(id)
//   answers:    sink.Deliver(connections, message), sink.Close(id)
//
// What it enforces: a Hello of this protocol version first (otherwise Disconnected + Close); room
// names unique; maximum players 1..4; joins only into open rooms with a free seat; random joins
// only into listed open rooms with a free seat; host-only removal, flags and scene changes; a
// removed connection kept out of that room for as long as the room exists;
// properties written only by their own player (outside a room they are kept for the next room,
// and a player's table goes with it from room to room); spawn view ids in the spawner's own range; calls,
// spawns and state only from the scene the room is in. Every relayed message is stamped with the
// actor of the connection it came from. Refusals are logged as plain English lines and reported to
// the sink. What a room keeps for later joiners is bounded by count and by bytes, per room and
// for the whole service.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/math/Random.h"
#include "net/protocol/Messages.h"
#include "net/protocol/Wire.h"
#include "net/room/Room.h"
#include "net/room/ServerSink.h"
#include "net/room/StoreBudget.h"

namespace hb::net {

struct RoomServerOptions {
  /// The region code reported to clients in Connected.
  std::string region = "local";
  size_t maxRooms = 10000;
  /// Spawns plus buffered calls kept per room, and their encoded bytes; beyond either they are
  /// relayed but not kept.
  size_t maxStoredPerRoom = 1024;
  size_t maxStoredBytesPerRoom = 256 * 1024;
  /// What all rooms keep together (shared by the endpoints of one process when they are given
  /// the same budget); null: a budget of `maxStoredBytesTotal` of this service's own.
  std::shared_ptr<StoreBudget> storeBudget;
  size_t maxStoredBytesTotal = 256u * 1024 * 1024;
  /// Seeds the choice among candidate rooms of a random join.
  uint64_t seed = 1;
};

class RoomServer {
 public:
  using Logger = std::function<void(const std::string&)>;

  RoomServer(ServerSink& sink, RoomServerOptions options = {}, Logger log = {});
  ~RoomServer();
  RoomServer(const RoomServer&) = delete;
  RoomServer& operator=(const RoomServer&) = delete;

  /// A transport connection opened; the client's Hello is expected next.
  void OnConnected(ConnectionId id);
  void OnMessage(ConnectionId id, const ClientMessage& msg);
  /// The connection is gone for any reason: it leaves its room (the others see PlayerLeft).
  void OnDisconnected(ConnectionId id);

  size_t connectionCount() const { return connections_.size(); }
  size_t roomCount() const { return rooms_.size(); }
  const Room* FindRoom(const std::string& name) const;
  /// The room a connection is in, or null.
  const Room* RoomOf(ConnectionId id) const;
  const RoomServerOptions& options() const { return options_; }
  /// Calls `visit(room)` for every room, in name order.
  template <typename Visit>
  void ForEachRoom(Visit visit) const {
    for (const auto& [name, room] : rooms_) visit(*room);
  }

 private:
  struct Connection {
    ConnectionId id = 0;
    bool greeted = false;
    std::string nickname;
    PropertyList properties;  // written outside a room; carried into the next room
    Room* room = nullptr;
    int32_t actor = 0;
  };
  class Targets;

  void Handle(Connection& c, const Hello& m);
  void Handle(Connection& c, const CreateRoom& m);
  void Handle(Connection& c, const JoinRoom& m);
  void Handle(Connection& c, const JoinRandomRoom& m);
  void Handle(Connection& c, const LeaveRoom& m);
  void Handle(Connection& c, const RemovePlayer& m);
  void Handle(Connection& c, const SetRoomFlags& m);
  void Handle(Connection& c, const SetNickname& m);
  void Handle(Connection& c, const SetPlayerProperties& m);
  void Handle(Connection& c, const RpcCall& m);
  void Handle(Connection& c, const SpawnRequest& m);
  void Handle(Connection& c, const LoadScene& m);
  void Handle(Connection& c, const StateUpdate& m);
  void Handle(Connection& c, const Ping& m);
  void Handle(Connection& c, const RedeemTicket& m);

  void Enter(Connection& c, Room& room);
  /// Takes the connection out of its room; tells the others, and closes the room when empty.
  void Leave(Connection& c);
  void Fail(Connection& c, RoomOperation op, int32_t code, std::string message);
  /// Logs a refused operation and reports it to the sink (the relay counts it against the client).
  void Refuse(Connection& c, const std::string& what);
  /// Keeps a relayed spawn or buffered call for later joiners, within the limits; logs when not.
  void Keep(Connection& c, const ServerMessage& relayed, const std::string& what);
  void SendTo(ConnectionId id, const ServerMessage& msg);
  void SendToRoom(const Room& room, int32_t exceptActor, const ServerMessage& msg);
  /// Whether a call, spawn or state made in scene `sceneSeq` belongs to the room's scene.
  bool InCurrentScene(const Connection& c, uint32_t sceneSeq, const char* what, bool logStale);
  template <typename T> T& Scratch();
  std::string Who(const Connection& c) const;
  void Note(const std::string& line) const;

  ServerSink& sink_;
  RoomServerOptions options_;
  Logger log_;
  Random random_;
  std::unordered_map<ConnectionId, Connection> connections_;
  std::map<std::string, std::unique_ptr<Room>> rooms_;
  Room::StoreLimits storeLimits_;
  ServerMessage scratch_;  // reused for relayed messages, so relaying does not allocate
  ByteBuffer measured_;    // the encoding of a message about to be kept, for its size
};

}  // namespace hb::net
