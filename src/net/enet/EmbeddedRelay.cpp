/*
 * Gives this machine a relay by hosting one on a background thread or by finding one that already
 * answers. Ensure drives it: it reuses its own server, then a remembered relay, then walks the
 * port range, with TryHost binding and Probe checking who holds a taken port. At most one server
 * runs at a time, and Stop must join its thread before the server is freed.
 */
#include "net/enet/EmbeddedRelay.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <chrono>
#include <cstdio>

#include "engine/settings/Settings.h"
#include "net/enet/EnetClientTransport.h"
#include "net/enet/RegionPing.h"
#include "net/protocol/Codec.h"

namespace hb::net {

EmbeddedRelayOptions EmbeddedRelayOptions::FromSettings(const Settings& settings) {
  EmbeddedRelayOptions o;
  o.bind = settings.GetString(kBindKey, o.bind);
  const int port = settings.GetInt(kPortKey, o.port);
  // A port outside 1..65535, such as 0 or 70000, is ignored and the default stays.
  if (port > 0 && port <= 65535) o.port = static_cast<uint16_t>(port);
  return o;
}

EmbeddedRelay::EmbeddedRelay(EmbeddedRelayOptions options) : options_(std::move(options)) {
  if (!options_.log)
    options_.log = [](const std::string& line) { std::fprintf(stderr, "[embedded relay] %s\n", line.c_str()); };
}

EmbeddedRelay::~EmbeddedRelay() { Stop(); }

void EmbeddedRelay::Stop() {
  if (!server_) return;
  stop_.store(true);
  // The relay thread uses server_ until Run and Shutdown return, so the join has to come before
  // the reset. The flag is cleared last so that a later Ensure can host again.
  if (thread_.joinable()) thread_.join();
  server_.reset();
  stop_.store(false);
}

void EmbeddedRelay::Rebind(const std::string& bind) {
  Stop();
  // Forgetting the found relay makes the next Ensure try to bind on the new address rather than
  // return the old relay.
  found_.reset();
  options_.bind = bind;
}

uint16_t EmbeddedRelay::port() const { return server_ ? server_->address().port : 0; }

std::string EmbeddedRelay::LocalNetworkAddress() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return {};
  std::string found;
  for (ifaddrs* i = list; i && found.empty(); i = i->ifa_next) {
    if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP))
      continue;
    char text[INET_ADDRSTRLEN] = {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
    if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) found = text;
  }
  freeifaddrs(list);
  return found;
}

std::optional<Endpoint> EmbeddedRelay::HostOnLocalNetwork() {
  Rebind(kEveryInterface);
  // Ensure also succeeds with another process's relay, whose bind address is unknown here, so only
  // a relay hosted by this process counts.
  if (!Ensure() || !hosting()) return std::nullopt;
  std::string host = LocalNetworkAddress();
  return Endpoint{host.empty() ? "127.0.0.1" : host, port()};
}

Endpoint EmbeddedRelay::ClientAddress(uint16_t port) const {
  // A relay bound to every interface is reached here through loopback.
  return Endpoint{options_.bind == "0.0.0.0" ? "127.0.0.1" : options_.bind, port};
}

std::optional<Endpoint> EmbeddedRelay::Ensure(std::string* error) {
  if (server_) return ClientAddress(server_->address().port);
  if (found_ && Probe(*found_)) return found_;
  found_.reset();
  // From port 7777 with 8 tries this covers 7777 to 7784. Binding is tried before probing, so the
  // probe's wait is spent only on ports that could not be used.
  for (int i = 0; i < options_.portsToTry && options_.port + i <= 65535; ++i) {
    const auto port = static_cast<uint16_t>(options_.port + i);
    if (TryHost(port)) return ClientAddress(server_->address().port);
    if (Probe(ClientAddress(port))) {
      found_ = ClientAddress(port);
      return found_;
    }
  }
  if (error)
    *error = "No relay answers on ports " + std::to_string(options_.port) + " to " +
             std::to_string(options_.port + options_.portsToTry - 1) + ", and none of them could be bound";
  return std::nullopt;
}

bool EmbeddedRelay::TryHost(uint16_t port) {
  RelayOptions o = options_.relay;
  o.bind = Endpoint{options_.bind, port};
  o.rooms.region = options_.region;
  auto server = std::make_unique<RelayServer>(o, options_.log);
  std::string why;
  if (!server->Start(&why)) return false;
  server_ = std::move(server);
  // server_ is set before the thread starts because the thread reads it straight away.
  thread_ = std::thread([this] {
    server_->Run(stop_);
    server_->Shutdown(500);
  });
  return true;
}

bool EmbeddedRelay::Probe(const Endpoint& at) const {
  EnetLinkOptions lo;
  lo.connectTimeoutMs = options_.probeTimeoutMs;
  RegionPing ping(std::make_unique<EnetClientTransport>(at, lo), options_.probeTimeoutMs);
  // Blocks the caller, polling about once a millisecond, until the ping answers or gives up.
  for (ping.Poll(); !ping.done(); ping.Poll()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return ping.roundTripMs().has_value();
}

}  // namespace hb::net
