#pragma once
// The client's end of a byte link to the room service. The loopback hub and the network
// transport implement it; the Network facade uses nothing else, so it does not know which one
// it talks to.
//
// A link carries whole messages (Codec bytes). Reliable messages arrive once and in send order;
// unreliable ones may be lost or overtake each other. The events of a link, in arrival order:
// Opened once (then the client sends its Hello), any number of Message, and Closed at most once
// (after which nothing follows).
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "net/protocol/Messages.h"
#include "net/protocol/Wire.h"

namespace hb::net {

struct LinkEvent {
  enum class Kind : uint8_t { Opened, Message, Closed };
  Kind kind = Kind::Message;
  ByteBuffer bytes;  // Message: the whole message
  DisconnectCause cause = DisconnectCause::ConnectFailed;  // Closed: why
};

class ClientLink {
 public:
  /// Destroying a link that is still open closes it as Close() does.
  virtual ~ClientLink() = default;
  /// Queues one whole message; it goes out at the next Flush.
  virtual void Send(std::span<const uint8_t> message, Delivery delivery) = 0;
  /// Hands every queued message to the wire, in order.
  virtual void Flush() = 0;
  /// Takes the next event that arrived; false when none is waiting. `out.bytes` keeps its
  /// capacity between calls, so a steady stream of messages does not allocate.
  virtual bool Poll(LinkEvent& out) = 0;
  /// Ends the link at the client's own request, after sending what was queued.
  virtual void Close() = 0;
  /// Milliseconds on the link's clock, used to time pings.
  virtual uint32_t NowMs() const = 0;
};

/// Makes a link to the service of a region; null when the region is unknown.
using LinkConnector = std::function<std::unique_ptr<ClientLink>(const std::string& region)>;

}  // namespace hb::net
