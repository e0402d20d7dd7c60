#pragma once
// The events of the networking service. A component that derives from NetworkCallbacks receives
// them while it is active and enabled, in creation order, on the main loop (frame step 1), one
// event at a time in arrival order. Other objects can listen through Network::AddCallbackTarget.
#include <string>

#include "net/NetPlayer.h"
#include "net/protocol/Messages.h"

namespace hb::net {

/// Why this peer is no longer in its room.
enum class LeftRoomCause : uint8_t {
  OwnRequest,      // LeaveRoom()
  Removed,         // the room host removed this player
  ConnectionLost,  // the connection to the service ended while in the room
};

class NetworkCallbacks {
 public:
  virtual ~NetworkCallbacks() = default;
  /// Connected to the service, outside any room. (Not raised by offline mode.)
  virtual void OnConnected() {}
  virtual void OnDisconnected(DisconnectCause /*cause*/) {}
  virtual void OnJoinedRoom() {}
  virtual void OnLeftRoom(LeftRoomCause /*cause*/) {}
  virtual void OnCreateRoomFailed(int /*code*/, const std::string& /*message*/) {}
  virtual void OnJoinRoomFailed(int /*code*/, const std::string& /*message*/) {}
  virtual void OnJoinRandomFailed(int /*code*/, const std::string& /*message*/) {}
  virtual void OnPlayerEnteredRoom(const NetPlayer& /*player*/) {}
  /// Raised after the player is gone from the list and the new room host (if any) is set.
  virtual void OnPlayerLeftRoom(const NetPlayer& /*player*/) {}
  /// Raised after OnPlayerLeftRoom when the leaving player was the room host.
  virtual void OnRoomHostChanged(const NetPlayer& /*newHost*/) {}
  virtual void OnPlayerPropertiesUpdated(const NetPlayer& /*player*/, const PropertyList& /*changed*/) {}
  virtual void OnRoomFlagsChanged(bool /*listed*/, bool /*open*/) {}
  virtual void OnNicknameChanged(const NetPlayer& /*player*/) {}
};

}  // namespace hb::net
