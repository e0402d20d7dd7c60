#pragma once
// An in-process room service: one RoomServer and any number of client links, joined through the
// codec (every message travels as bytes) on a simulated clock that the caller advances.
//
// Each link has a one-way delay and an optional jitter (uniform in [0, jitter] seconds, added per
// message); reliable messages keep their order on each link and direction whatever the jitter,
// unreliable ones (state replication) may be reordered and, with `unreliableLoss`, lost. With a
// given seed everything is deterministic. Opening a link takes one round trip.
//
// Typical use: several Worlds, each with a Network connected through `hub.Connector()`; the test
// ticks every world and then calls `hub.Advance(dt)`.
#include <memory>
#include <string>
#include <vector>

#include "net/room/RoomServer.h"
#include "net/transport/ClientLink.h"

namespace hb::net {

struct LinkConditions {
  float delaySeconds = 0;
  float jitterSeconds = 0;
  /// Chance in [0, 1] that an unreliable message is lost.
  float unreliableLoss = 0;
};

struct LoopbackHubOptions {
  uint64_t seed = 1;
  /// Conditions of links made by Connector() without their own.
  LinkConditions conditions;
  RoomServerOptions server;
  /// Regions this hub answers; empty answers every region.
  std::vector<std::string> regions;
  /// Plain English lines of the service (its own and the room logic's).
  RoomServer::Logger log;
};

class LoopbackHub {
 public:
  explicit LoopbackHub(LoopbackHubOptions options = {});
  ~LoopbackHub();
  LoopbackHub(const LoopbackHub&) = delete;
  LoopbackHub& operator=(const LoopbackHub&) = delete;

  /// A new link (null for a region the hub does not answer). Connection ids are 1, 2, ...
  std::unique_ptr<ClientLink> Connect(const std::string& region);
  std::unique_ptr<ClientLink> Connect(const std::string& region, LinkConditions conditions);
  /// A connector for Network, making links with the hub's default conditions or the given ones.
  LinkConnector Connector();
  LinkConnector Connector(LinkConditions conditions);

  void SetConditions(ConnectionId id, LinkConditions conditions);
  /// Cuts a link without a goodbye, as a vanished client: the service drops the connection at
  /// once and the client sees Closed with a timeout.
  void Drop(ConnectionId id);
  /// Moves the clock on and delivers every message that is due, in time order.
  void Advance(double seconds);

  double now() const;
  RoomServer& server();
  /// The id of the link made last (0 before any).
  ConnectionId lastConnectionId() const;
  /// Messages delivered so far (both directions), and malformed ones dropped.
  uint64_t deliveredCount() const;
  uint64_t malformedCount() const;

  /// Delivers raw bytes to the service as if connection `id` had sent them (tests of bad input).
  void InjectToServer(ConnectionId id, std::span<const uint8_t> bytes);

  class Core;

 private:
  std::shared_ptr<Core> core_;  // shared with the links, so either may outlive the other
};

}  // namespace hb::net
