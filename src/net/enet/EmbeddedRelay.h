#pragma once
// The relay inside the game process, which serves the default region so that one machine needs
// no set-up.
//
// Ensure() finds the machine's relay or starts one: it tries the ports from `port` upwards; a
// port it can bind becomes this process's relay; a port that is taken is probed with a
// handshake, and a relay that answers there is used instead (a second game window on the same
// machine joins the first one's relay). A port taken by anything else is skipped.
//
// The relay runs on a thread of its own, not in the game's frame: other processes' players
// depend on it, and a long frame here (a scene load, a window drag) must not stall their
// traffic or time them out. The RelayServer shares nothing with the World, so the thread needs
// no locks; only the stop flag crosses threads, and the log callback runs on the relay thread.
// When the process that hosts the relay quits, the players of other windows on it are
// disconnected (cause Refused, "The relay is shutting down").
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "net/enet/Endpoint.h"
#include "net/enet/RelayServer.h"

namespace hb {
class Settings;
}

namespace hb::net {

struct EmbeddedRelayOptions {
  static constexpr const char* kBindKey = "relaybind";
  static constexpr const char* kPortKey = "relayport";

  /// 127.0.0.1 keeps the relay to this machine; a LAN address (or 0.0.0.0) lets friends on the
  /// LAN join it, and is used only when the settings ask for it.
  std::string bind = "127.0.0.1";
  /// The first port tried; the next `portsToTry - 1` follow. 0 takes any free port (a relay
  /// that other processes cannot find, for tests).
  uint16_t port = 7777;
  int portsToTry = 8;
  std::string region = "local";
  uint32_t probeTimeoutMs = 1000;
  RelayOptions relay;  // limits; bind and region are taken from above
  /// Lines of the relay, called on the relay's thread. Empty: standard error.
  RelayServer::Logger log;

  /// The options with the bind address and first port of the settings ("relaybind", "relayport").
  static EmbeddedRelayOptions FromSettings(const Settings& settings);
};

class EmbeddedRelay {
 public:
  explicit EmbeddedRelay(EmbeddedRelayOptions options = {});
  /// Stops the relay when this process runs it.
  ~EmbeddedRelay();
  EmbeddedRelay(const EmbeddedRelay&) = delete;
  EmbeddedRelay& operator=(const EmbeddedRelay&) = delete;

  /// Where clients of this machine reach the embedded relay, found or started now; nullopt
  /// (with `error`) when no port could be used. A relay found in another process is probed
  /// again on each call, so one that has gone away is replaced.
  std::optional<Endpoint> Ensure(std::string* error = nullptr);
  /// Whether this process runs the relay.
  bool hosting() const { return server_ != nullptr; }
  void Stop();
  /// Stops a running relay and listens on `bind` from the next Ensure() on ("0.0.0.0" lets the
  /// local network in).
  void Rebind(const std::string& bind);
  /// The port this process's relay listens on, or 0 when it runs none.
  uint16_t port() const;
  /// This machine's first IPv4 address on a local network (not loopback), or empty.
  static std::string LocalNetworkAddress();
  /// Runs this process's relay on every interface and returns the address players on the local
  /// network reach it at (loopback when the machine has no network); nullopt when this process
  /// could not take a port (another game's relay holds them).
  std::optional<Endpoint> HostOnLocalNetwork();
  static constexpr const char* kEveryInterface = "0.0.0.0";

 private:
  bool TryHost(uint16_t port);
  /// Whether a relay of this protocol version answers at `at`.
  bool Probe(const Endpoint& at) const;
  Endpoint ClientAddress(uint16_t port) const;

  EmbeddedRelayOptions options_;
  std::unique_ptr<RelayServer> server_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::optional<Endpoint> found_;
};

}  // namespace hb::net
