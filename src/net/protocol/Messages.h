#pragma once
// The messages between a game client and the room service, as plain structs.
//
// Client -> service: `ClientMessage`; service -> client: `ServerMessage`. Both travel as bytes made
// by the Codec (Codec.h). Everything is reliable and ordered per connection except the state
// replication messages (`StateUpdate`, `RelayedState`), which may be lost or arrive late and carry
// a time stamp so that a receiver keeps only the newest.
//
// Identity and trust: a client never names itself. The service stamps every relayed message with
// the actor number of the connection it really came from (`sender` / `owner` fields exist only on
// service -> client messages).
//
// Scenes: the room counts the scene changes made by its host (`sceneSeq`, 0 for the scene the room
// was created in). Calls, spawns and state updates carry the `sceneSeq` of the scene they were made
// in; the service drops the ones made in an earlier scene, and a receiver applies them only in the
// scene with that number. That is what keeps a late call from reaching the wrong scene.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Value.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace hb::net {

inline constexpr uint16_t kProtocolVersion = 2;

/// Upper bounds that every decoder enforces and every encoder checks.
namespace limits {
inline constexpr size_t kMaxMessageBytes = 64 * 1024;
/// Room names, nicknames, template, scene and method names, property keys, animation parameter
/// names and region codes.
inline constexpr size_t kMaxNameBytes = 64;
/// String values (RPC arguments, property values) and failure texts.
inline constexpr size_t kMaxTextBytes = 1024;
inline constexpr size_t kMaxArgs = 16;
/// Properties in one message, and stored per player.
inline constexpr size_t kMaxProperties = 32;
/// Key and value bytes of one player's stored properties together.
inline constexpr size_t kMaxPropertyBytesPerPlayer = 4096;
inline constexpr size_t kMaxAnimParams = 32;
inline constexpr size_t kMaxPlayersPerRoom = 4;
/// A redirect's ticket (opaque to the client) and the address it leads to.
inline constexpr size_t kMaxTicketBytes = 256;
}  // namespace limits

/// View ids: scene views use 1 .. kViewIdsPerActor-1 (owned by the room); the views spawned by
/// actor N use N * kViewIdsPerActor + 1 .. (N + 1) * kViewIdsPerActor - 1.
inline constexpr uint32_t kViewIdsPerActor = 1000;
inline constexpr int32_t kMaxActorNumber = static_cast<int32_t>(UINT32_MAX / kViewIdsPerActor) - 1;
/// The actor that owns a view id (0: a scene view, owned by the room).
inline constexpr int32_t ViewOwnerActor(uint32_t viewId) { return static_cast<int32_t>(viewId / kViewIdsPerActor); }

/// Codes of a failed create / join / join random.
namespace error_code {
inline constexpr int32_t kNoSuchRoom = 32758;   // join by name: no room of that name
inline constexpr int32_t kNoMatchFound = 32760; // join random: no listed open room with a free seat
inline constexpr int32_t kServiceFull = 32762;  // the service holds as many rooms as it may
inline constexpr int32_t kRoomClosed = 32764;   // join by name: the room is not open
inline constexpr int32_t kRoomFull = 32765;     // join by name: every seat is taken
inline constexpr int32_t kRoomNameTaken = 32766;// create: a room of that name exists
inline constexpr int32_t kRemovedFromRoom = 32767; // join by name: the host removed this player from it
inline constexpr int32_t kInvalidRequest = -2;  // bad options, or already in a room
}  // namespace error_code

/// `AllViaServer`: the relay hands the call back to its sender too, and the sender runs it only
/// then, so calls that several peers send at once run in the relay's one order on every peer.
enum class RpcTarget : uint8_t { All = 0, AllBuffered = 1, AllViaServer = 2 };
enum class RoomOperation : uint8_t { Create = 0, Join = 1, JoinRandom = 2 };
enum class LeaveCause : uint8_t { OwnRequest = 0, Removed = 1 };
/// Why a connection ended. `ClientRequest` is the client's own disconnect.
enum class DisconnectCause : uint8_t {
  ClientRequest = 0,
  Timeout = 1,
  ServerFull = 2,
  Kicked = 3,
  ProtocolMismatch = 4,
  Refused = 5,
  ConnectFailed = 6,
  /// The client took in what the relay sent it too slowly (its backlog passed the relay's budget).
  TooSlow = 7,
};
inline constexpr uint8_t kDisconnectCauseCount = 8;
/// The words a relay sends its clients as it shuts down (its host quit).
inline constexpr const char* kRelayShutdownReason = "The relay is shutting down";
const char* ToString(DisconnectCause c);

/// One entry of a player's key-value table. Tables keep the order in which keys were first set.
struct Property {
  std::string key;
  Value value;
  bool operator==(const Property&) const = default;
};
using PropertyList = std::vector<Property>;

struct RoomOptions {
  uint8_t maxPlayers = limits::kMaxPlayersPerRoom;  // 1 .. 4
  bool listed = true;  // visible to random matchmaking
  bool open = true;    // joinable
  bool operator==(const RoomOptions&) const = default;
};

/// A named animation parameter (bool, int or float) of a replicated animator.
struct AnimParam {
  std::string name;
  Value value;
  bool operator==(const AnimParam&) const = default;
};

// ---- client -> service ----

/// First message on a connection. A service of another protocol version refuses it.
struct Hello {
  uint16_t protocolVersion = kProtocolVersion;
  std::string nickname;
  bool operator==(const Hello&) const = default;
};
struct CreateRoom {
  std::string name;
  RoomOptions options;
  bool operator==(const CreateRoom&) const = default;
};
struct JoinRoom {
  std::string name;
  bool operator==(const JoinRoom&) const = default;
};
struct JoinRandomRoom {
  bool operator==(const JoinRandomRoom&) const = default;
};
struct LeaveRoom {
  bool operator==(const LeaveRoom&) const = default;
};
/// Room host only.
struct RemovePlayer {
  int32_t actor = 0;
  bool operator==(const RemovePlayer&) const = default;
};
/// Room host only; an empty field keeps that flag.
struct SetRoomFlags {
  std::optional<bool> listed;
  std::optional<bool> open;
  bool operator==(const SetRoomFlags&) const = default;
};
struct SetNickname {
  std::string nickname;
  bool operator==(const SetNickname&) const = default;
};
/// Only the player `actor` itself may write its table; anything else is refused and logged.
/// `actor` 0 names the sender itself (outside a room, or before it knows its actor number).
/// Outside a room the table is kept and the player enters its next room with it.
struct SetPlayerProperties {
  int32_t actor = 0;
  PropertyList properties;
  bool operator==(const SetPlayerProperties&) const = default;
};
/// A call of method `method` on view `viewId` with `args`.
struct RpcCall {
  uint32_t viewId = 0;
  uint32_t sceneSeq = 0;
  RpcTarget target = RpcTarget::All;
  std::string method;
  Args args;
  bool operator==(const RpcCall&) const = default;
};
/// The sender already made the object; the others make a remote copy. `viewId` is in the
/// sender's own range (see kViewIdsPerActor).
struct SpawnRequest {
  uint32_t viewId = 0;
  uint32_t sceneSeq = 0;
  std::string templateName;
  Vec3 position;
  Quat rotation;
  bool operator==(const SpawnRequest&) const = default;
};
/// Room host only: the room moves to this scene (by index, or by name when the index is -1).
struct LoadScene {
  int32_t sceneIndex = -1;
  std::string sceneName;
  bool operator==(const LoadScene&) const = default;
};
/// Replicated state of one view, sent unreliably at a steady rate by the view's owner.
struct StateUpdate {
  uint32_t viewId = 0;
  uint32_t sceneSeq = 0;
  uint32_t timeMs = 0;  // the sender's clock; orders updates and paces interpolation
  bool hasTransform = false;
  Vec3 position;
  Quat rotation;
  bool hasAnimation = false;
  std::vector<AnimParam> animation;
  bool operator==(const StateUpdate&) const = default;
};
struct Ping {
  uint32_t stamp = 0;  // echoed back in Pong
  bool operator==(const Ping&) const = default;
};

/// After a Redirect, on the new connection (after the Hello): the room operation the ticket
/// stands for, done by the endpoint the ticket names.
struct RedeemTicket {
  std::string ticket;
  bool operator==(const RedeemTicket&) const = default;
};

using ClientMessage = std::variant<Hello, CreateRoom, JoinRoom, JoinRandomRoom, LeaveRoom, RemovePlayer,
                                   SetRoomFlags, SetNickname, SetPlayerProperties, RpcCall, SpawnRequest,
                                   LoadScene, StateUpdate, Ping, RedeemTicket>;

// ---- service -> client ----

struct PlayerInfo {
  int32_t actor = 0;
  std::string nickname;
  PropertyList properties;
  bool isHost = false;
  bool operator==(const PlayerInfo&) const = default;
};
struct RoomState {
  std::string name;
  RoomOptions options;
  uint32_t sceneSeq = 0;
  int32_t sceneIndex = -1;  // -1 and an empty name: the host has not changed the scene yet
  std::string sceneName;
  bool operator==(const RoomState&) const = default;
};

/// The handshake succeeded.
struct Connected {
  std::string region;  // the region code this service reports
  bool operator==(const Connected&) const = default;
};
/// The service is about to end the connection.
struct Disconnected {
  DisconnectCause cause = DisconnectCause::Refused;
  std::string reason;
  bool operator==(const Disconnected&) const = default;
};
/// The receiver is in the room: the room, every player in join order, and the receiver's actor.
/// The room's stored spawns and buffered calls follow at once, in stored order.
struct JoinedRoom {
  RoomState room;
  int32_t localActor = 0;
  std::vector<PlayerInfo> players;
  bool operator==(const JoinedRoom&) const = default;
};
struct OperationFailed {
  RoomOperation operation = RoomOperation::Join;
  int32_t code = 0;
  std::string message;
  bool operator==(const OperationFailed&) const = default;
};
struct PlayerEntered {
  PlayerInfo player;
  bool operator==(const PlayerEntered&) const = default;
};
/// `newHost` is the room host after the leave; it differs from before when the host left.
struct PlayerLeft {
  int32_t actor = 0;
  int32_t newHost = 0;
  bool operator==(const PlayerLeft&) const = default;
};
/// Sent to every member, the writer included, with the keys whose values changed.
struct PropertiesUpdated {
  int32_t actor = 0;
  PropertyList changed;
  bool operator==(const PropertiesUpdated&) const = default;
};
struct NicknameChanged {
  int32_t actor = 0;
  std::string nickname;
  bool operator==(const NicknameChanged&) const = default;
};
struct RoomFlagsChanged {
  bool listed = true;
  bool open = true;
  bool operator==(const RoomFlagsChanged&) const = default;
};
struct RelayedRpc {
  int32_t sender = 0;
  RpcCall call;
  bool operator==(const RelayedRpc&) const = default;
};
struct RelayedSpawn {
  int32_t owner = 0;
  SpawnRequest spawn;
  bool operator==(const RelayedSpawn&) const = default;
};
/// The room host moved the room to another scene; sent to every member, the host included.
struct SceneChanged {
  int32_t sender = 0;
  uint32_t sceneSeq = 0;
  int32_t sceneIndex = -1;
  std::string sceneName;
  bool operator==(const SceneChanged&) const = default;
};
struct RelayedState {
  int32_t sender = 0;
  StateUpdate state;
  bool operator==(const RelayedState&) const = default;
};
struct LeftRoom {
  LeaveCause cause = LeaveCause::OwnRequest;
  bool operator==(const LeftRoom&) const = default;
};
struct Pong {
  uint32_t stamp = 0;
  bool operator==(const Pong&) const = default;
};

/// The room operation is done by another endpoint of the region: the client connects to
/// `address` ("host:port"), says Hello again and sends RedeemTicket with `ticket`. The ticket is
/// short-lived and only the endpoint it names takes it; what follows there is the operation's
/// ordinary answer (JoinedRoom or OperationFailed).
struct Redirect {
  RoomOperation operation = RoomOperation::Join;
  std::string address;
  std::string ticket;
  bool operator==(const Redirect&) const = default;
};

using ServerMessage = std::variant<Connected, Disconnected, JoinedRoom, OperationFailed, PlayerEntered, PlayerLeft,
                                   PropertiesUpdated, NicknameChanged, RoomFlagsChanged, RelayedRpc, RelayedSpawn,
                                   SceneChanged, RelayedState, LeftRoom, Pong, Redirect>;

/// How a message travels: state replication may be lost; everything else is reliable and ordered.
enum class Delivery : uint8_t { Reliable = 0, Unreliable = 1 };
Delivery DeliveryOf(const ClientMessage& m);
Delivery DeliveryOf(const ServerMessage& m);

/// Short names for logs ("RpcCall", "JoinedRoom").
const char* MessageName(const ClientMessage& m);
const char* MessageName(const ServerMessage& m);

}  // namespace hb::net
