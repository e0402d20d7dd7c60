#pragma once
// The runner's side of the networking service: the shared service (an in-process loopback hub on
// simulated time, or a relay in real time) and, per peer, the Network it talks through, the
// tracing of its events and calls, and the bot that steers its player.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/sim/Scenario.h"
#include "app/sim/Trace.h"
#include "engine/core/World.h"

namespace hb::net {
class Network;
}

namespace hb::sim {

class PeerNetwork {
 public:
  virtual ~PeerNetwork() = default;
  virtual net::Network& network() = 0;
  /// The name of the room the peer is in ("" outside).
  virtual std::string RoomName() = 0;
  /// A look movement for the coming frame, as pointer motion would give it.
  virtual void QueueLook(float x, float y) = 0;
  /// Every player object on this peer, as the trace's "players" dump shows them.
  virtual nlohmann::ordered_json DumpPlayers() = 0;
  /// Gives the bot an order ({"fetch": "redKeyObj"}, ...); an error text when it is malformed.
  virtual std::string Bot(const nlohmann::json& order) = 0;
  /// Called before each of the peer's frames (look input, bot steering).
  virtual void BeforeTick() = 0;
};

class NetworkService {
 public:
  virtual ~NetworkService() = default;
  /// The service the scenario asks for, or null with a reason.
  static std::unique_ptr<NetworkService> Make(const Scenario& scenario, Trace& trace, std::string& why);
  virtual std::unique_ptr<PeerNetwork> Attach(World& world, Trace& trace, const std::string& peerId) = 0;
  /// After every peer has run its frame.
  virtual void Advance(double dt) = 0;
};

}  // namespace hb::sim
