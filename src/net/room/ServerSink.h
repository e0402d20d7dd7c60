#pragma once
// Where the room logic's output goes: the transport (loopback hub, relay) implements this.
#include <span>

#include "net/protocol/Messages.h"
#include "net/room/Room.h"

namespace hb::net {

class ServerSink {
 public:
  virtual ~ServerSink() = default;
  /// Sends one message to each listed connection, in list order, with DeliveryOf(msg).
  /// Called synchronously from RoomServer; `msg` is only valid during the call, and the sink
  /// must not call back into the RoomServer from here.
  virtual void Deliver(std::span<const ConnectionId> to, const ServerMessage& msg) = 0;
  /// Ends a connection once what was delivered to it has gone out. RoomServer has already
  /// forgotten the connection; the transport need not report its end back.
  virtual void Close(ConnectionId connection) = 0;
  /// The room logic refused an operation of the connection (already logged); a transport that
  /// serves untrusted clients counts these against it.
  virtual void Refused(ConnectionId /*connection*/) {}
};

}  // namespace hb::net
