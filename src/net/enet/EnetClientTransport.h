#pragma once
// The client's link to a relay over ENet (UDP): the network counterpart of the loopback hub's
// links, behind the same ClientLink interface, so the Network facade uses either unchanged.
//
// Events: Opened when the ENet connection is up (the client then sends its Hello), Message for
// every message received, and Closed once with the cause: the relay's own (server full, kicked,
// protocol mismatch, refused; sent before it disconnects), Timeout when the relay stopped
// answering, ConnectFailed when no connection came about. After Close() (the client's own
// request) nothing more is reported, as with the loopback hub.
//
// Reliable messages go on the reliable ordered channel; unreliable ones (state replication) on
// the sequenced channel, and only when they fit one datagram (a larger one is dropped and
// counted). Messages sent before the link is open wait and go out once it is.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/enet/Endpoint.h"
#include "net/transport/ClientLink.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;

namespace hb::net {

struct EnetLinkOptions {
  /// A relay that has not answered the connection by then: Closed with ConnectFailed.
  uint32_t connectTimeoutMs = 5000;
  /// A relay that acknowledges nothing for this long: Closed with Timeout.
  uint32_t timeoutMs = 10000;
  /// Plain English lines (a host that cannot be resolved, a dropped message).
  std::function<void(const std::string&)> log;
};

class EnetClientTransport final : public ClientLink {
 public:
  /// Starts connecting at once. A host name is resolved here (blocking); when that fails the
  /// link reports Closed with ConnectFailed on the first Poll, as it does for port 0.
  explicit EnetClientTransport(const Endpoint& relay, EnetLinkOptions options = {});
  ~EnetClientTransport() override;
  EnetClientTransport(const EnetClientTransport&) = delete;
  EnetClientTransport& operator=(const EnetClientTransport&) = delete;

  void Send(std::span<const uint8_t> message, Delivery delivery) override;
  void Flush() override;
  bool Poll(LinkEvent& out) override;
  void Close() override;
  uint32_t NowMs() const override;

  bool open() const { return state_ == State::Open; }
  /// ENet's smoothed round-trip time to the relay in milliseconds (0 before the link is open).
  uint32_t RoundTripMs() const;
  /// Unreliable messages dropped because they were larger than one datagram.
  uint64_t droppedOversized() const { return droppedOversized_; }
  const Endpoint& relay() const { return relay_; }

 private:
  enum class State : uint8_t { Connecting, Open, Closed };
  struct Pending {
    ByteBuffer bytes;
    Delivery delivery;
  };

  void SendNow(std::span<const uint8_t> message, Delivery delivery);
  /// Sends the goodbye and waits briefly for the relay to take it.
  void SayGoodbye();
  /// Reports Closed with `cause` and releases the connection.
  bool Finish(LinkEvent& out, DisconnectCause cause);
  void Note(const std::string& line) const;

  Endpoint relay_;
  EnetLinkOptions options_;
  ENetHost* host_ = nullptr;
  ENetPeer* peer_ = nullptr;
  State state_ = State::Connecting;
  std::vector<Pending> pending_;
  uint64_t droppedOversized_ = 0;
  std::chrono::steady_clock::time_point epoch_;
};

/// A link to a relay that follows its redirects to the other endpoints of its region.
std::unique_ptr<ClientLink> OpenRelayLink(const Endpoint& relay, const EnetLinkOptions& options = {});

/// A connector for Network that links straight to one relay, whatever region is asked.
LinkConnector EnetConnector(Endpoint relay, EnetLinkOptions options = {});

}  // namespace hb::net
