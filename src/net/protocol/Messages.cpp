/*
 * Gives the message layer its log names and picks how each message travels. DeliveryOf and
 * MessageName both work on the alternative a variant currently holds, without reading its fields.
 * The names sit in a table of template specializations keyed by message type, which both
 * MessageName overloads share. The returned names are string literals, so callers may keep the
 * pointers and must not free them.
 */
#include "net/protocol/Messages.h"

namespace hb::net {

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new cause. A value outside the enumerators, which a cast from a byte can produce, falls through
// to "Unknown".
const char* ToString(DisconnectCause c) {
  switch (c) {
    case DisconnectCause::ClientRequest: return "ClientRequest";
    case DisconnectCause::Timeout: return "Timeout";
    case DisconnectCause::ServerFull: return "ServerFull";
    case DisconnectCause::Kicked: return "Kicked";
    case DisconnectCause::ProtocolMismatch: return "ProtocolMismatch";
    case DisconnectCause::Refused: return "Refused";
    case DisconnectCause::ConnectFailed: return "ConnectFailed";
    case DisconnectCause::TooSlow: return "TooSlow";
  }
  return "Unknown";
}

// Only the type decides, so an alternative added to the variant is Reliable until it is tested for
// here.
Delivery DeliveryOf(const ClientMessage& m) {
  return std::holds_alternative<StateUpdate>(m) ? Delivery::Unreliable : Delivery::Reliable;
}

Delivery DeliveryOf(const ServerMessage& m) {
  return std::holds_alternative<RelayedState>(m) ? Delivery::Unreliable : Delivery::Reliable;
}

namespace {
// Fallback for a type with no specialization below: a new message still compiles without one, but
// is logged as "?".
template <typename T> constexpr const char* kName = "?";
template <> constexpr const char* kName<Hello> = "Hello";
template <> constexpr const char* kName<CreateRoom> = "CreateRoom";
template <> constexpr const char* kName<JoinRoom> = "JoinRoom";
template <> constexpr const char* kName<JoinRandomRoom> = "JoinRandomRoom";
template <> constexpr const char* kName<LeaveRoom> = "LeaveRoom";
template <> constexpr const char* kName<RemovePlayer> = "RemovePlayer";
template <> constexpr const char* kName<SetRoomFlags> = "SetRoomFlags";
template <> constexpr const char* kName<SetNickname> = "SetNickname";
template <> constexpr const char* kName<SetPlayerProperties> = "SetPlayerProperties";
template <> constexpr const char* kName<RpcCall> = "RpcCall";
template <> constexpr const char* kName<SpawnRequest> = "SpawnRequest";
template <> constexpr const char* kName<LoadScene> = "LoadScene";
template <> constexpr const char* kName<StateUpdate> = "StateUpdate";
template <> constexpr const char* kName<Ping> = "Ping";
template <> constexpr const char* kName<RedeemTicket> = "RedeemTicket";
template <> constexpr const char* kName<Connected> = "Connected";
template <> constexpr const char* kName<Disconnected> = "Disconnected";
template <> constexpr const char* kName<JoinedRoom> = "JoinedRoom";
template <> constexpr const char* kName<OperationFailed> = "OperationFailed";
template <> constexpr const char* kName<PlayerEntered> = "PlayerEntered";
template <> constexpr const char* kName<PlayerLeft> = "PlayerLeft";
template <> constexpr const char* kName<PropertiesUpdated> = "PropertiesUpdated";
template <> constexpr const char* kName<NicknameChanged> = "NicknameChanged";
template <> constexpr const char* kName<RoomFlagsChanged> = "RoomFlagsChanged";
template <> constexpr const char* kName<RelayedRpc> = "RelayedRpc";
template <> constexpr const char* kName<RelayedSpawn> = "RelayedSpawn";
template <> constexpr const char* kName<SceneChanged> = "SceneChanged";
template <> constexpr const char* kName<RelayedState> = "RelayedState";
template <> constexpr const char* kName<LeftRoom> = "LeftRoom";
template <> constexpr const char* kName<Pong> = "Pong";
template <> constexpr const char* kName<Redirect> = "Redirect";
}  // namespace

const char* MessageName(const ClientMessage& m) {
  // decltype(v) is a const reference such as const Hello&, so decay_t has to strip it to Hello.
  // Without that, no specialization would match and every message would be named "?".
  return std::visit([](const auto& v) { return kName<std::decay_t<decltype(v)>>; }, m);
}

const char* MessageName(const ServerMessage& m) {
  return std::visit([](const auto& v) { return kName<std::decay_t<decltype(v)>>; }, m);
}

}  // namespace hb::net
