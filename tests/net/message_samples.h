#pragma once
// A sample of every message kind, with fields that exercise the codec (negative and fractional
// numbers, optional fields set and unset, properties of every type): the codec test round-trips
// them and the decoder's fuzz target starts its corpus from them.
#include <vector>

#include "net/protocol/Messages.h"

namespace hb::net {

inline std::vector<ClientMessage> ClientSamples() {
  return {
      Hello{kProtocolVersion, "Alice"},
      CreateRoom{"123456", {4, false, true}},
      JoinRoom{"654321"},
      JoinRandomRoom{},
      LeaveRoom{},
      RemovePlayer{3},
      SetRoomFlags{false, std::nullopt},
      SetNickname{"Bob42"},
      SetPlayerProperties{2, {{"isPlayerReady", true}, {"playerselectionmodel", int32_t{70}}}},
      RpcCall{1005, 3, RpcTarget::AllBuffered, "DropItem",
              {std::string("revolver"), Vec3{1.5f, -2, 3}, int32_t{-7}, 0.25f, false}},
      SpawnRequest{2001, 1, "Player", {1, 2, 3}, {0, 0.7071f, 0, 0.7071f}},
      LoadScene{-1, "SchoolSun"},
      StateUpdate{2001, 4, 123456, true, {1, 2, 3}, {0, 0, 0, 1}, true, {{"Speed", 2.5f}, {"Crouch", true}}},
      StateUpdate{2001, 4, 9, false, {}, {}, true, {{"State", int32_t{3}}}},
      Ping{77},
      RedeemTicket{std::string("\x01\x02ticket\x00bytes", 14)},
  };
}

inline std::vector<ServerMessage> ServerSamples() {
  PlayerInfo host{1, "Alice", {{"isPlayerReady", true}}, true};
  PlayerInfo guest{2, "Bob", {}, false};
  return {
      Connected{"eu/*"},
      Disconnected{DisconnectCause::ProtocolMismatch, "speaks version 2"},
      JoinedRoom{{"123456", {4, true, false}, 2, 1, "Garage"}, 2, {host, guest}},
      OperationFailed{RoomOperation::Join, error_code::kRoomFull, "Room 123456 is full"},
      PlayerEntered{guest},
      PlayerLeft{1, 2},
      PropertiesUpdated{2, {{"playerselectionmodel", int32_t{63}}}},
      NicknameChanged{2, "Bob7"},
      RoomFlagsChanged{false, false},
      RelayedRpc{2, {7, 0, RpcTarget::All, "AddKeyRPC", {int32_t{5}}}},
      RelayedSpawn{2, {2001, 0, "Player", {4, 5, 6}, {0, 0, 0, 1}}},
      SceneChanged{1, 3, 1, "Garage"},
      RelayedState{2, {2001, 3, 50, true, {1, 1, 1}, {0, 0, 0, 1}, false, {}}},
      LeftRoom{LeaveCause::Removed},
      Pong{77},
      Redirect{RoomOperation::Create, "10.0.0.2:7778", std::string(200, '\x7f')},
  };
}

}  // namespace hb::net
