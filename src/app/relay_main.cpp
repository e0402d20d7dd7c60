// hollowbell-relay: the stand-alone relay server. Keeps rooms and relays messages between the
// peers of each room over UDP (ENet); the game embeds the same server for its default region.
#include <algorithm>
#include <atomic>
#include <iterator>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "net/enet/RelayServer.h"

namespace {

std::atomic<bool> gStop{false};

void OnSignal(int) { gStop.store(true); }

constexpr const char* kUsage =
    "Usage: hollowbell-relay [options]\n"
    "  --bind ADDRESS       IPv4 address to listen on (default 127.0.0.1; use 0.0.0.0 or a LAN\n"
    "                       address to accept players from other machines)\n"
    "  --port PORT          UDP port (default 7777; 0 picks a free one)\n"
    "  --max-clients N      players connected at once (default 1024)\n"
    "  --max-rooms N        rooms at once (default 10000)\n"
    "  --region CODE        region code reported to clients (default \"local\")\n"
    "  --timeout-ms MS      drop a client that acknowledges nothing for this long (default 10000)\n"
    "  --max-per-address N  connections from one IPv4 address (default 64)\n"
    "  --max-pending-per-address N  connects from one address not yet acknowledged (default 8)\n"
    "  --outgoing-budget-kb KB  bytes waiting to go out to one client before it is dropped as too\n"
    "                       slow (default 1024)\n"
    "  --outgoing-age-ms MS how long the oldest of them may wait (default 5000)\n"
    "  --room-store-kb KB   bytes of buffered calls and spawns a room keeps for late joiners\n"
    "                       (default 256)\n"
    "  --store-budget-mb MB the same for all rooms together (default 256)\n"
    "  --help               this text\n";

void Log(const std::string& line) {
  std::time_t t = std::time(nullptr);
  char stamp[16] = "";
  std::strftime(stamp, sizeof stamp, "%H:%M:%S", std::localtime(&t));
  std::fprintf(stderr, "%s %s\n", stamp, line.c_str());
  std::fflush(stderr);
}

std::optional<unsigned long> Number(std::string_view text, unsigned long max) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const std::string s(text);
  unsigned long v = std::strtoul(s.c_str(), &end, 10);
  if (*end != '\0' || s[0] == '-' || v > max) return std::nullopt;
  return v;
}

/// Fills `o` from the command line; returns an error text, or empty when fine.
std::string ParseArgs(int argc, char** argv, hb::net::RelayOptions& o, bool& help) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      help = true;
      return "";
    }
    static constexpr std::string_view kValued[] = {"--bind", "--port", "--max-clients", "--max-rooms", "--region",
                                                   "--timeout-ms", "--max-per-address", "--max-pending-per-address", "--outgoing-budget-kb",
                                                   "--outgoing-age-ms", "--room-store-kb", "--store-budget-mb"};
    if (std::find(std::begin(kValued), std::end(kValued), arg) == std::end(kValued))
      return "unknown option " + std::string(arg);
    if (i + 1 >= argc) return "missing value after " + std::string(arg);
    const std::string_view value = argv[++i];
    auto bad = [&] { return "bad value \"" + std::string(value) + "\" for " + std::string(arg); };
    if (arg == "--bind") {
      o.bind.host = value;
    } else if (arg == "--port") {
      auto v = Number(value, 65535);
      if (!v) return bad();
      o.bind.port = static_cast<uint16_t>(*v);
    } else if (arg == "--max-clients") {
      auto v = Number(value, 4000);
      if (!v || *v == 0) return bad();
      o.maxClients = *v;
    } else if (arg == "--max-rooms") {
      auto v = Number(value, 1000000);
      if (!v || *v == 0) return bad();
      o.rooms.maxRooms = *v;
    } else if (arg == "--region") {
      if (value.empty() || value.size() > hb::net::limits::kMaxNameBytes) return bad();
      o.rooms.region = value;
    } else if (arg == "--timeout-ms") {
      auto v = Number(value, 600000);
      if (!v || *v < 100) return bad();
      o.limits.peerTimeoutMs = static_cast<uint32_t>(*v);
    } else if (arg == "--max-per-address") {
      auto v = Number(value, 4000);
      if (!v || *v == 0) return bad();
      o.limits.connects.maxPeersPerAddress = *v;
    } else if (arg == "--max-pending-per-address") {
      auto v = Number(value, 4000);
      if (!v || *v == 0) return bad();
      o.limits.connects.maxPendingPerAddress = *v;
    } else if (arg == "--outgoing-budget-kb") {
      auto v = Number(value, 1 << 20);
      if (!v || *v < 64) return bad();
      o.limits.maxOutgoingBytes = *v * 1024;
    } else if (arg == "--outgoing-age-ms") {
      auto v = Number(value, 600000);
      if (!v || *v < 500) return bad();
      o.limits.maxOutgoingAgeSeconds = *v / 1000.0;
    } else if (arg == "--room-store-kb") {
      auto v = Number(value, 1 << 20);
      if (!v || *v == 0) return bad();
      o.rooms.maxStoredBytesPerRoom = *v * 1024;
    } else if (arg == "--store-budget-mb") {
      auto v = Number(value, 1 << 20);
      if (!v || *v == 0) return bad();
      o.rooms.maxStoredBytesTotal = *v * 1024 * 1024;
    }
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  hb::net::RelayOptions options;
  options.bind = {"127.0.0.1", 7777};
  options.rooms.region = "local";
  bool help = false;
  if (std::string error = ParseArgs(argc, argv, options, help); !error.empty()) {
    std::fprintf(stderr, "hollowbell-relay: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  options.rooms.seed = static_cast<uint64_t>(std::time(nullptr));

  hb::net::RelayServer relay(options, Log);
  std::string error;
  if (!relay.Start(&error)) return 1;
  if (options.bind.host.rfind("127.", 0) != 0)
    Log("Listening beyond this machine: players on the network can reach this relay");

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  relay.Run(gStop);
  Log("Shutting down");
  relay.Shutdown();
  return 0;
}
